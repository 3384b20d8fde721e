-- Gives every table its generator GEN_<table>_ID and the triggers that all tables share:
--
--   <table>_BI  a row without an ID gets the generator's next step of 10; an empty column gets its default, also
--               where a window posts a blank row as NULLs; RCDCREATE and USERCREATE are stamped, and a new row
--               has no update stamps
--   <table>_BU  RCDUPDATE and USERUPDATE are stamped, and RCDCREATE and USERCREATE stay as they were
--
-- The stamps are the server's, to whole seconds, whatever a statement gives for them: they say who wrote a row and when.
-- Only SYSDBA, who loads and mends data, may give stamps of its own on insert, and change the creation stamps.

SET TERM ^;

-- Generators start above every reserved id.
EXECUTE BLOCK AS
BEGIN
    FOR SELECT TRIM(RDB$RELATION_NAME) NAME FROM RDB$RELATIONS
        WHERE RDB$SYSTEM_FLAG = 0 AND RDB$RELATION_NAME <> 'QVTSTDJOBTEXT' AS CURSOR T
    DO
        EXECUTE STATEMENT 'CREATE SEQUENCE GEN_' || T.NAME || '_ID START WITH ' || IIF(T.NAME = 'QVTJOB', 399990, 10000);
END^
COMMIT^

EXECUTE BLOCK AS
DECLARE ONINSERT VARCHAR(8000);
DECLARE ONUPDATE VARCHAR(1000);
BEGIN
    FOR SELECT TRIM(RDB$RELATION_NAME) NAME FROM RDB$RELATIONS WHERE RDB$SYSTEM_FLAG = 0 AS CURSOR T DO
    BEGIN
        -- The standard job texts share the response templates' generator.
        ONINSERT = 'IF (NEW.ID IS NULL) THEN NEW.ID = GEN_ID(GEN_'
            || TRIM(IIF(T.NAME = 'QVTSTDJOBTEXT', 'QVTCONTRESPONSETEMP', T.NAME)) || '_ID, 10);';
        ONUPDATE = '';
        FOR SELECT TRIM(C.RDB$FIELD_NAME) NAME,
                CASE WHEN C.RDB$FIELD_NAME IN ('RCDCREATE', 'RCDUPDATE') THEN 'CURRENT_TIMESTAMP(0)'
                     WHEN C.RDB$FIELD_NAME IN ('USERCREATE', 'USERUPDATE') THEN 'QVTOPERATORCODE()'
                     ELSE REPLACE(CAST(COALESCE(C.RDB$DEFAULT_SOURCE, D.RDB$DEFAULT_SOURCE) AS VARCHAR(50)),
                         'DEFAULT ', '')
                END FILLING
            FROM RDB$RELATION_FIELDS C JOIN RDB$FIELDS D ON D.RDB$FIELD_NAME = C.RDB$FIELD_SOURCE
            WHERE C.RDB$RELATION_NAME = :T.NAME AS CURSOR F
        DO
            IF (F.NAME IN ('RCDUPDATE', 'USERUPDATE')) THEN
            BEGIN
                ONINSERT = ONINSERT || ' IF (CURRENT_USER <> ''SYSDBA'') THEN NEW.' || F.NAME || ' = NULL;';
                ONUPDATE = ONUPDATE || ' NEW.' || F.NAME || ' = ' || F.FILLING || ';';
            END
            ELSE IF (F.NAME IN ('RCDCREATE', 'USERCREATE')) THEN
            BEGIN
                ONINSERT = ONINSERT || ' IF (NEW.' || F.NAME || ' IS NULL OR CURRENT_USER <> ''SYSDBA'') THEN NEW.'
                    || F.NAME || ' = ' || F.FILLING || ';';
                ONUPDATE = ONUPDATE || ' IF (CURRENT_USER <> ''SYSDBA'') THEN NEW.' || F.NAME || ' = OLD.' || F.NAME || ';';
            END
            ELSE IF (F.FILLING IS NOT NULL) THEN
                ONINSERT = ONINSERT || ' IF (NEW.' || F.NAME || ' IS NULL) THEN NEW.' || F.NAME || ' = ' || F.FILLING || ';';

        EXECUTE STATEMENT 'CREATE TRIGGER ' || T.NAME || '_BI FOR ' || T.NAME
            || ' BEFORE INSERT POSITION 0 AS BEGIN ' || ONINSERT || ' END';
        IF (ONUPDATE <> '') THEN
            EXECUTE STATEMENT 'CREATE TRIGGER ' || T.NAME || '_BU FOR ' || T.NAME
                || ' BEFORE UPDATE POSITION 0 AS BEGIN' || ONUPDATE || ' END';
    END
END^

SET TERM ;^
