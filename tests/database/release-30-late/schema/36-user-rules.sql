-- Keeps the list of logins in step with the server's security database.

CREATE EXCEPTION OWN_LOGON 'Only an administrator may change the logon details of another login';

SET TERM ^;

-- Administrators look after every login; anybody else after their own.
CREATE FUNCTION QVTMAYADMINISTER(USERNAME VARCHAR(32)) RETURNS BOOLEAN AS
BEGIN
    RETURN CURRENT_USER = 'SYSDBA' OR CURRENT_ROLE IN ('DBADMIN', 'RDB$ADMIN') OR UPPER(TRIM(USERNAME)) = CURRENT_USER;
END^

-- The server adds a row when a login changes its own password, below, and a login with an expired password counts
-- itself up by one. The server stamps the change, so that nobody can date a password forward.
CREATE TRIGGER USERAUDIT_OWN FOR USERAUDIT BEFORE INSERT OR UPDATE OR DELETE POSITION 20 AS
BEGIN
    IF (CURRENT_USER = 'SYSDBA' OR CURRENT_ROLE IN ('DBADMIN', 'RDB$ADMIN')) THEN
        EXIT;
    IF (DELETING
        OR (INSERTING AND (NOT QVTMAYADMINISTER(NEW.USER_NAME) OR NEW.LOGINATTEMPTS IS DISTINCT FROM 0))
        OR (UPDATING AND (NOT QVTMAYADMINISTER(OLD.USER_NAME) OR NEW.USER_NAME IS DISTINCT FROM OLD.USER_NAME
            OR NEW.LOGINATTEMPTS IS DISTINCT FROM OLD.LOGINATTEMPTS + 1))) THEN
        EXCEPTION OWN_LOGON;
END^

-- Whether an ALTER USER statement sets a password: the word PASSWORD followed by a string, outside strings, quoted
-- names and comments, so that a name or a tag that reads "password" sets nothing.
CREATE FUNCTION QVTSETSPASSWORD(STATEMENT VARCHAR(8191) CHARACTER SET NONE) RETURNS BOOLEAN AS
DECLARE I INTEGER = 1;
DECLARE N INTEGER;
DECLARE C VARCHAR(2) CHARACTER SET NONE;
DECLARE QUOTE CHAR(1) CHARACTER SET NONE;
DECLARE BARE VARCHAR(8191) CHARACTER SET NONE = ' ';
BEGIN
    N = CHAR_LENGTH(STATEMENT);
    WHILE (I <= N) DO
    BEGIN
        C = SUBSTRING(STATEMENT FROM I FOR 2);
        IF (LEFT(C, 1) IN ('''', '"')) THEN
        BEGIN
            QUOTE = LEFT(C, 1);
            I = I + 1;
            -- A doubled quote stands for itself.
            WHILE (I <= N AND NOT (SUBSTRING(STATEMENT FROM I FOR 1) = QUOTE
                AND SUBSTRING(STATEMENT FROM I + 1 FOR 1) IS DISTINCT FROM QUOTE)) DO
                I = I + IIF(SUBSTRING(STATEMENT FROM I FOR 1) = QUOTE, 2, 1);
            BARE = BARE || IIF(QUOTE = '''', ' ? ', ' ');
        END
        ELSE IF (C = '--') THEN
        BEGIN
            WHILE (I <= N AND SUBSTRING(STATEMENT FROM I FOR 1) <> ASCII_CHAR(10)) DO
                I = I + 1;
            BARE = BARE || ' ';
        END
        ELSE IF (C = '/*') THEN
        BEGIN
            I = I + 2;
            WHILE (I <= N AND SUBSTRING(STATEMENT FROM I FOR 2) IS DISTINCT FROM '*/') DO
                I = I + 1;
            I = I + 1;
            BARE = BARE || ' ';
        END
        ELSE IF (LEFT(C, 1) IN (ASCII_CHAR(9), ASCII_CHAR(10), ASCII_CHAR(13))) THEN
            BARE = BARE || ' ';
        ELSE
            BARE = BARE || UPPER(LEFT(C, 1));
        I = I + 1;
    END
    RETURN BARE || ' ' SIMILAR TO '% PASSWORD +\? %' ESCAPE '\';
END^

-- A login's own password change, and only that, dates its password. SQL statements fire this, the services API does
-- not, so the program changes passwords in SQL. Nobody else adds rows: a user may neither put off the expiry without
-- a change nor have somebody else's reset count as his own, which keeps a new user's first login expired.
CREATE TRIGGER USERAUDIT_CHANGE AFTER ALTER USER AS
BEGIN
    IF (RDB$GET_CONTEXT('DDL_TRIGGER', 'OBJECT_NAME') = CURRENT_USER
        AND QVTSETSPASSWORD(RDB$GET_CONTEXT('DDL_TRIGGER', 'SQL_TEXT'))) THEN
        INSERT INTO USERAUDIT (USER_NAME) VALUES (CURRENT_USER);
END^

-- PWORD is accepted and dropped: passwords live in the security database alone. A call with no names at all, which
-- comes before a user is deleted, keeps the old ones for the documents that name this operator.
CREATE PROCEDURE REPL_USERS_IU(USERNAME VARCHAR(32), FIRSTNAME VARCHAR(50), LASTNAME VARCHAR(50), EMAIL VARCHAR(100),
    PWORD VARCHAR(255)) AS
DECLARE NAMED BOOLEAN;
BEGIN
    IF (NOT QVTMAYADMINISTER(USERNAME)) THEN
        EXCEPTION OWN_LOGON;
    USERNAME = UPPER(TRIM(USERNAME));
    NAMED = QVTFULLNAME(FIRSTNAME, LASTNAME) IS NOT NULL;
    UPDATE REPL_USERS SET OP = 'U', EMAIL = TRIM(:EMAIL),
        FIRSTNAME = IIF(:NAMED, TRIM(:FIRSTNAME), FIRSTNAME), LASTNAME = IIF(:NAMED, TRIM(:LASTNAME), LASTNAME)
    WHERE USER_NAME = :USERNAME;
    IF (ROW_COUNT = 0) THEN
        INSERT INTO REPL_USERS (USER_NAME, FIRSTNAME, LASTNAME, EMAIL, OP)
        VALUES (:USERNAME, TRIM(:FIRSTNAME), TRIM(:LASTNAME), TRIM(:EMAIL), 'I');
END^

SET TERM ;^
