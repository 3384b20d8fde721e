-- What a login may connect as. A password that its administrator gave it (a new login's initial one, a reset) is known
-- to more than its owner, and one that has expired past its grace logins is no longer his to use in full: either way
-- the login works only as MANAGER, which reads and changes nothing but its own logon, until it sets its own password.
-- The program then connects again as MANAGER and says why.

CREATE EXCEPTION PASSWORD_NOT_OWN 'This login is still on the password that an administrator gave it: it connects only as MANAGER until it sets its own in Edit Logon';
CREATE EXCEPTION PASSWORD_EXPIRED 'The password of this login has expired past its grace logins: it connects only as MANAGER until it is changed in Edit Logon';

SET TERM ^;

-- The newest row dates the password, which is current for 60 whole days; after that, its count is of the grace
-- logins, which the server counts here whatever the client: the first three sessions under a role of more than
-- MANAGER count one each, later ones are refused. A connection made while the same login has a session that this
-- rule let in (the program's own further connections: mail, windows of their own) belongs to it and counts nothing.
-- A session is marked let in only once its connection has passed here, so that connections made side by side cannot
-- vouch for each other. SYSDBA, a connection as MANAGER or without a role, which has no rights of its own, and the
-- logins that the program never ages are not counted.
CREATE TRIGGER QVTSESSION_ROLE ON CONNECT AS
DECLARE ROWID BIGINT;
DECLARE CHANGED TIMESTAMP;
DECLARE ATTEMPTS INTEGER;
DECLARE DATED BOOLEAN = FALSE;
BEGIN
    IF (CURRENT_USER = 'SYSDBA' OR CURRENT_ROLE IN ('MANAGER', 'NONE')) THEN
        EXIT;
    FOR SELECT FIRST 1 ID, RCDCREATE, LOGINATTEMPTS FROM USERAUDIT WHERE USER_NAME = CURRENT_USER
        ORDER BY RCDCREATE DESC, ID DESC INTO :ROWID, :CHANGED, :ATTEMPTS
    DO
        DATED = TRUE;
    IF (NOT DATED) THEN
        EXCEPTION PASSWORD_NOT_OWN;
    IF (CURRENT_TIMESTAMP - CHANGED >= 61 AND CURRENT_USER <> '0Q0ZORV' AND CURRENT_USER NOT CONTAINING 'HOUSING'
        AND NOT EXISTS (SELECT 1 FROM MON$ATTACHMENTS A JOIN MON$CONTEXT_VARIABLES V
                ON V.MON$ATTACHMENT_ID = A.MON$ATTACHMENT_ID AND V.MON$VARIABLE_NAME = 'QVTSIGNEDON'
            WHERE A.MON$ATTACHMENT_ID <> CURRENT_CONNECTION AND TRIM(A.MON$USER) = CURRENT_USER
                AND TRIM(A.MON$ROLE) NOT IN ('MANAGER', 'NONE'))) THEN
    BEGIN
        IF (COALESCE(ATTEMPTS, 0) >= 3) THEN
            EXCEPTION PASSWORD_EXPIRED;
        INSERT INTO QVTSIGNON (USER_NAME) VALUES (CURRENT_USER);
        UPDATE USERAUDIT SET LOGINATTEMPTS = COALESCE(LOGINATTEMPTS, 0) + 1 WHERE ID = :ROWID;
        DELETE FROM QVTSIGNON;
    END
    RDB$SET_CONTEXT('USER_SESSION', 'QVTSIGNEDON', CURRENT_ROLE);
END^

SET TERM ;^
