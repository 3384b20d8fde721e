-- Tells the query planner what the indexes now hold. Run it as the database's owner after loading much data, and
-- now and then as the database grows.

SET TERM ^;
EXECUTE BLOCK AS
BEGIN
    FOR SELECT RDB$INDEX_NAME NAME FROM RDB$INDICES WHERE RDB$SYSTEM_FLAG = 0 AS CURSOR I DO
        EXECUTE STATEMENT 'SET STATISTICS INDEX ' || I.NAME;
END^
SET TERM ;^
COMMIT;
