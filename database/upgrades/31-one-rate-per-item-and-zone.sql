-- A contractor has one rate for each schedule item in each zone of his contract, which a unique index now keeps.
--
-- Where a database holds more than one, the one kept is the one with a rate, then the most used, then the first
-- entered. It takes over the others' uses and, if any of them held the zone, the hold; the others are removed, and a
-- line in the contractor's note says which, at what rate, and what was kept.

SET TERM ^;

EXECUTE BLOCK AS
DECLARE KEPT BIGINT;
DECLARE KEPTRATE VARCHAR(40);
DECLARE TODAY VARCHAR(10);
BEGIN
    TODAY = LPAD(EXTRACT(DAY FROM CURRENT_DATE), 2, '0') || '.' || LPAD(EXTRACT(MONTH FROM CURRENT_DATE), 2, '0') || '.'
        || EXTRACT(YEAR FROM CURRENT_DATE);
    FOR SELECT FKCONTREL, FKZONE, FKITEM FROM QVTRATES
        WHERE FKCONTREL IS NOT NULL AND FKZONE IS NOT NULL AND FKITEM IS NOT NULL
        GROUP BY FKCONTREL, FKZONE, FKITEM HAVING COUNT(*) > 1 AS CURSOR SAME
    DO
    BEGIN
        SELECT FIRST 1 ID, COALESCE(CAST(CAST(RATE AS NUMERIC(18,2)) AS VARCHAR(40)), 'no rate') FROM QVTRATES
        WHERE FKCONTREL = :SAME.FKCONTREL AND FKZONE = :SAME.FKZONE AND FKITEM = :SAME.FKITEM
        ORDER BY IIF(COALESCE(RATE, 0) <> 0, 0, 1), COALESCE(USECOUNT, 0) DESC, ID
        INTO KEPT, KEPTRATE;

        UPDATE QVTRATES SET
            USECOUNT = (SELECT SUM(COALESCE(USECOUNT, 0)) FROM QVTRATES
                WHERE FKCONTREL = :SAME.FKCONTREL AND FKZONE = :SAME.FKZONE AND FKITEM = :SAME.FKITEM),
            ONHOLD = IIF(EXISTS (SELECT 1 FROM QVTRATES WHERE FKCONTREL = :SAME.FKCONTREL AND FKZONE = :SAME.FKZONE
                AND FKITEM = :SAME.FKITEM AND ONHOLD = 'Y'), 'Y', ONHOLD)
        WHERE ID = :KEPT;

        UPDATE QVTCONTRACTOR C SET NOTE = COALESCE(C.NOTE, '') || (
            SELECT LIST(ASCII_CHAR(13) || ASCII_CHAR(10) || :TODAY || ': Second rate removed by the upgrade; '
                || COALESCE(I.CODE, '') || ' in zone ' || COALESCE(Z.CODE, '') || ' of contract '
                || COALESCE(T.CODE, '') || ' at ' || COALESCE(CAST(CAST(R.RATE AS NUMERIC(18,2)) AS VARCHAR(40)), 'no rate')
                || ', kept ' || :KEPTRATE, '')
            FROM QVTRATES R
            JOIN QVTCONTRELATIONS L ON L.ID = R.FKCONTREL
            LEFT JOIN QVTCONTRACT T ON T.ID = L.FKCONTRACT
            LEFT JOIN QVTSCHEDITEMS I ON I.ID = R.FKITEM
            LEFT JOIN QVTZONE Z ON Z.ID = R.FKZONE
            WHERE R.FKCONTREL = :SAME.FKCONTREL AND R.FKZONE = :SAME.FKZONE AND R.FKITEM = :SAME.FKITEM
                AND R.ID <> :KEPT)
        WHERE C.ID = (SELECT FKCONTRACTOR FROM QVTCONTRELATIONS WHERE ID = :SAME.FKCONTREL);

        DELETE FROM QVTRATES
        WHERE FKCONTREL = :SAME.FKCONTREL AND FKZONE = :SAME.FKZONE AND FKITEM = :SAME.FKITEM AND ID <> :KEPT;
    END
END^

SET TERM ;^
COMMIT;

SET TERM ^;

-- Made once: a run cut off after it is noted by the next.
EXECUTE BLOCK AS
BEGIN
    IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'UNQ_QVTRATES')) THEN
        EXECUTE STATEMENT 'CREATE UNIQUE INDEX UNQ_QVTRATES ON QVTRATES COMPUTED BY '
            || '(IIF(FKZONE IS NULL OR FKITEM IS NULL, NULL, FKCONTREL || '' '' || FKZONE || '' '' || FKITEM))';
END^

SET TERM ;^
COMMIT;
