-- Which program may work on the database: every desk runs the program of the database's release, as the upgrade leaves
-- it. The program names itself when it attaches, as its path and "(release N)". One of an earlier release, or a
-- program called qvt that names none (those of the releases before this rule), is refused under a role before it can
-- write a row by rules that are no longer the database's; a later one refuses an earlier database itself, and says to
-- upgrade it. A plain SQL client, SYSDBA and a connection without a role are let in as before.

CREATE EXCEPTION PROGRAM_OF_ANOTHER_RELEASE 'This database is of release @1, and this program of an earlier one. Install the program of the database''s release on this desk before anyone works on it again.';

SET TERM ^;

CREATE TRIGGER QVTPROGRAM_RELEASE ON CONNECT POSITION 0 AS
DECLARE PROGRAM VARCHAR(255);
DECLARE PROGRAMRELEASE INTEGER = 0;
DECLARE VERSION INTEGER;
BEGIN
    IF (CURRENT_USER = 'SYSDBA' OR CURRENT_ROLE = 'NONE') THEN
        EXIT;
    PROGRAM = RDB$GET_CONTEXT('SYSTEM', 'CLIENT_PROCESS');
    IF (PROGRAM SIMILAR TO '%#(release [0-9]{1,6}#)' ESCAPE '#') THEN
        PROGRAMRELEASE = CAST(TRIM(TRAILING ')' FROM SUBSTRING(PROGRAM FROM POSITION('(release ' IN PROGRAM) + 9))
            AS INTEGER);
    ELSE IF (PROGRAM IS NULL OR NOT PROGRAM SIMILAR TO '(%/)?qvt') THEN
        EXIT;
    SELECT MAX(VERSION) FROM QVTSCHEMA WHERE STEP IS NULL INTO VERSION;
    IF (PROGRAMRELEASE < VERSION) THEN
        EXCEPTION PROGRAM_OF_ANOTHER_RELEASE USING (VERSION);
END^

SET TERM ;^
