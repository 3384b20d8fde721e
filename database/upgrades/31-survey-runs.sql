-- The survey runs' log rows had the AP exports' type 4, told apart by having neither a total nor batches; they have a
-- type of their own, 6.
UPDATE QVTBATCHESLOG L SET BTYPE = 6
WHERE BTYPE = 4 AND EXPTOTAL IS NULL AND NOT EXISTS (SELECT 1 FROM QVTVOUCHERBATCH WHERE FKEXPORTLOG = L.ID);
