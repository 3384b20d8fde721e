-- Keeps the list of logins in step with the server's security database.

SET TERM ^;

-- PWORD is accepted and dropped: passwords live in the security database alone. A call with no names at all, which
-- comes before a user is deleted, keeps the old ones for the documents that name this operator.
CREATE PROCEDURE REPL_USERS_IU(USERNAME VARCHAR(32), FIRSTNAME VARCHAR(50), LASTNAME VARCHAR(50), EMAIL VARCHAR(100),
    PWORD VARCHAR(255)) AS
DECLARE NAMED BOOLEAN;
BEGIN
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
