-- What a login may connect as. A password that its administrator gave it (a new login's initial one, a reset) is known
-- to more than its owner, and one that has expired past its grace logins is no longer his to use in full: either way
-- the login works only as MANAGER, which reads and changes nothing but its own logon, until it sets its own password.
-- The program then connects again as MANAGER and says why.

CREATE EXCEPTION PASSWORD_NOT_OWN 'This login is still on the password that an administrator gave it: it connects only as MANAGER until it sets its own in Edit Logon';
CREATE EXCEPTION PASSWORD_EXPIRED 'The password of this login has expired past its grace logins: it connects only as MANAGER until it is changed in Edit Logon';

SET TERM ^;

-- The same reading as the program's at login: the newest row dates the password, which is current for 60 whole days,
-- and its count the logins since it expired. A session that the program let in on the last grace login keeps its
-- further connections (mail, windows of their own) until it ends: while it has one open under a role of more than
-- MANAGER, others may follow. SYSDBA and a connection without a role, which has no rights of its own and by which the
-- program changes a password, are never held.
CREATE TRIGGER QVTSESSION_ROLE ON CONNECT AS
DECLARE CHANGED TIMESTAMP;
DECLARE ATTEMPTS INTEGER;
DECLARE DATED BOOLEAN = FALSE;
BEGIN
    IF (CURRENT_USER = 'SYSDBA' OR CURRENT_ROLE IN ('MANAGER', 'NONE')) THEN
        EXIT;
    FOR SELECT FIRST 1 RCDCREATE, LOGINATTEMPTS FROM USERAUDIT WHERE USER_NAME = CURRENT_USER
        ORDER BY RCDCREATE DESC, ID DESC INTO :CHANGED, :ATTEMPTS
    DO
        DATED = TRUE;
    IF (NOT DATED) THEN
        EXCEPTION PASSWORD_NOT_OWN;
    IF (CURRENT_TIMESTAMP - CHANGED >= 61 AND COALESCE(ATTEMPTS, 0) >= 3
        AND NOT EXISTS (SELECT 1 FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION
            AND TRIM(MON$USER) = CURRENT_USER AND TRIM(MON$ROLE) NOT IN ('MANAGER', 'NONE'))) THEN
        EXCEPTION PASSWORD_EXPIRED;
END^

SET TERM ;^
