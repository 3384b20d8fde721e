-- A new schedule item is stored inactive, as a new row of every other lookup table is, until Toggle Active: the
-- column takes its domain's 'N' in place of its own 'Y'. Items already stored keep their flag.

SET TERM ^;

EXECUTE BLOCK AS
BEGIN
    IF (EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'QVTSCHEDITEMS'
            AND RDB$FIELD_NAME = 'SACTIVE' AND RDB$DEFAULT_SOURCE IS NOT NULL)) THEN
        EXECUTE STATEMENT 'ALTER TABLE QVTSCHEDITEMS ALTER SACTIVE DROP DEFAULT';
END^

SET TERM ;^
