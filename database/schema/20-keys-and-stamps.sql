-- Gives every table its generator GEN_<table>_ID and the triggers that all tables share:
--
--   <table>_BI  a row without an ID gets the generator's next step of 10, and a row with one keeps it only when
--               QVTNEXTID drew it for this table in this same session and no row has taken it yet; an empty column
--               gets its default, also where a window posts a blank row as NULLs; RCDCREATE and USERCREATE are
--               stamped, and a new row has no update stamps
--   <table>_BU  RCDUPDATE and USERUPDATE are stamped, and RCDCREATE and USERCREATE stay as they were
--
-- The stamps are the server's, to whole seconds, whatever a statement gives for them: they say who wrote a row and when.
-- Only SYSDBA, who loads and mends data, may give ids and stamps of its own on insert, and change the creation stamps.
-- So nobody takes the numbers that the next callers will draw, nor an id that another session is about to use.

CREATE EXCEPTION ID_NOT_DRAWN 'A new row of @1 takes its id from the server: give none, or one that was drawn for it in this session and not used yet, not @2';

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

-- The ids that QVTNEXTID has drawn in this session and no row has taken yet, by generator. Only it and the triggers
-- below write here; no role may read or write it. It has no generator of its own, as nothing inserts into it unkeyed.
SET TERM ;^
CREATE GLOBAL TEMPORARY TABLE QVTDRAWNIDS (
    GENERATOR VARCHAR(63) NOT NULL,
    ID BIGINT NOT NULL,
    CONSTRAINT PK_QVTDRAWNIDS PRIMARY KEY (GENERATOR, ID)
) ON COMMIT PRESERVE ROWS;
COMMIT;
SET TERM ^;

EXECUTE BLOCK AS
DECLARE ONINSERT VARCHAR(8000);
DECLARE ONUPDATE VARCHAR(1000);
DECLARE GENERATOR VARCHAR(63);
BEGIN
    -- Tables only: no views, and not the drawn ids themselves.
    FOR SELECT TRIM(RDB$RELATION_NAME) NAME FROM RDB$RELATIONS
        WHERE RDB$SYSTEM_FLAG = 0 AND RDB$VIEW_BLR IS NULL AND RDB$RELATION_NAME <> 'QVTDRAWNIDS' AS CURSOR T
    DO
    BEGIN
        -- The standard job texts share the response templates' generator.
        GENERATOR = 'GEN_' || TRIM(IIF(T.NAME = 'QVTSTDJOBTEXT', 'QVTCONTRESPONSETEMP', T.NAME)) || '_ID';
        ONINSERT = 'IF (NEW.ID IS NULL) THEN NEW.ID = GEN_ID(' || GENERATOR || ', 10);'
            || ' ELSE IF (CURRENT_USER <> ''SYSDBA'') THEN BEGIN'
            || ' DELETE FROM QVTDRAWNIDS WHERE GENERATOR = ''' || GENERATOR || ''' AND ID = NEW.ID;'
            || ' IF (ROW_COUNT = 0) THEN EXCEPTION ID_NOT_DRAWN USING (''' || T.NAME || ''', NEW.ID); END';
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
