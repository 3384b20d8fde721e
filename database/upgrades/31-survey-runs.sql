-- The survey runs' log rows had the AP exports' type 4, told apart by having neither a total nor batches; they have a
-- type of their own, 6. An AP export that halted with only a payment made after its batch's export has no total and
-- no batches either, but its invoice follows it to the log, and it stays an export. A database whose release already
-- gave survey runs their own type never has this step.
UPDATE QVTBATCHESLOG L SET BTYPE = 6
WHERE BTYPE = 4 AND EXPTOTAL IS NULL AND NOT EXISTS (SELECT 1 FROM QVTVOUCHERBATCH WHERE FKEXPORTLOG = L.ID)
    AND NOT EXISTS (SELECT 1 FROM QVTINVOICE WHERE APEXPORTLOG = L.ID);
