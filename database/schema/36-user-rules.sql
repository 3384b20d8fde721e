-- Keeps the list of logins in step with the server's security database, and the dates of the passwords the server's
-- own.

CREATE EXCEPTION OWN_LOGON 'Only an administrator may change the logon details of another login';
CREATE EXCEPTION PASSWORD_DATES 'Only the server dates a password, when its own login changes it in Edit Logon';
CREATE EXCEPTION OWN_PASSWORD 'A login changes its own password in Edit Logon, where the server dates it';
CREATE EXCEPTION INITIAL_PASSWORD 'The initial password is given to every new login: choose a password of your own';

SET TERM ^;

-- Those who manage users, the server's administrators, look after every login; anybody else after their own.
CREATE FUNCTION QVTMAYADMINISTER(USERNAME VARCHAR(32)) RETURNS BOOLEAN AS
BEGIN
    RETURN CURRENT_USER = 'SYSDBA' OR CURRENT_ROLE = 'RDB$ADMIN' OR UPPER(TRIM(USERNAME)) = CURRENT_USER;
END^

-- The rows that date a password are written by the server's sign-on rules alone, which mark their work in QVTSIGNON
-- (below, and the rule on connecting): nobody else adds, moves, rewrites or deletes one. SYSDBA loads and mends data.
CREATE TRIGGER USERAUDIT_OWN FOR USERAUDIT BEFORE INSERT OR UPDATE OR DELETE POSITION 20 AS
BEGIN
    IF (CURRENT_USER <> 'SYSDBA' AND NOT EXISTS (SELECT 1 FROM QVTSIGNON)) THEN
        EXCEPTION PASSWORD_DATES;
END^

-- SHA-256 of a text's UTF-8 bytes, in lower-case hex. Words of 32 bits are held in BIGINT; the message schedule rolls
-- through sixteen variables, as a routine has no arrays.
CREATE FUNCTION QVTSHA256(TEXT VARCHAR(100) CHARACTER SET UTF8) RETURNS CHAR(64) CHARACTER SET ASCII AS
    DECLARE FUNCTION ROTR(X BIGINT, N INTEGER) RETURNS BIGINT AS
    BEGIN
        RETURN BIN_OR(BIN_SHR(X, N), BIN_AND(BIN_SHL(X, 32 - N), 4294967295));
    END
    DECLARE FUNCTION HEX(X BIGINT) RETURNS VARCHAR(8) CHARACTER SET ASCII AS
    DECLARE I INTEGER = 0;
    DECLARE DIGITS VARCHAR(8) CHARACTER SET ASCII = '';
    BEGIN
        WHILE (I < 8) DO
        BEGIN
            DIGITS = SUBSTRING('0123456789abcdef' FROM BIN_AND(X, 15) + 1 FOR 1) || DIGITS;
            X = BIN_SHR(X, 4);
            I = I + 1;
        END
        RETURN DIGITS;
    END
DECLARE M VARCHAR(400) CHARACTER SET OCTETS;
-- The round constants, ten decimal digits each.
DECLARE K CHAR(640) CHARACTER SET ASCII = '1116352408189944744130493234713921009573096198716315089709932453635748287076322136243810800310598401060722527814268819871925078388216207820626148881033248222580383539040140222247740264347078060480762807702559831249150122155508169219960649862554220882282183434929529968083210313671333657189135845287110113926993033824189506663072050773529912129475737213961822911695183700198666105121770263502456956037273048592128203024113259730800334576477135160658173600352804409457190902754233440430227734050694861606590605560883997877095813957113228222181537002063174787377919555622222024104815222773045223618524242428436474275673418732040314793329325298';
DECLARE F BIGINT = 4294967295;
DECLARE L INTEGER;
DECLARE N INTEGER;
DECLARE BLOCK INTEGER = 0;
DECLARE T INTEGER;
DECLARE I INTEGER;
DECLARE W BIGINT;
DECLARE S0 BIGINT;
DECLARE S1 BIGINT;
DECLARE T1 BIGINT;
DECLARE T2 BIGINT;
DECLARE H0 BIGINT = 1779033703;
DECLARE H1 BIGINT = 3144134277;
DECLARE H2 BIGINT = 1013904242;
DECLARE H3 BIGINT = 2773480762;
DECLARE H4 BIGINT = 1359893119;
DECLARE H5 BIGINT = 2600822924;
DECLARE H6 BIGINT = 528734635;
DECLARE H7 BIGINT = 1541459225;
DECLARE A BIGINT;
DECLARE B BIGINT;
DECLARE C BIGINT;
DECLARE D BIGINT;
DECLARE E BIGINT;
DECLARE FF BIGINT;
DECLARE G BIGINT;
DECLARE H BIGINT;
DECLARE X0 BIGINT;
DECLARE X1 BIGINT;
DECLARE X2 BIGINT;
DECLARE X3 BIGINT;
DECLARE X4 BIGINT;
DECLARE X5 BIGINT;
DECLARE X6 BIGINT;
DECLARE X7 BIGINT;
DECLARE X8 BIGINT;
DECLARE X9 BIGINT;
DECLARE X10 BIGINT;
DECLARE X11 BIGINT;
DECLARE X12 BIGINT;
DECLARE X13 BIGINT;
DECLARE X14 BIGINT;
DECLARE X15 BIGINT;
BEGIN
    M = CAST(TEXT AS VARCHAR(400) CHARACTER SET OCTETS);
    L = OCTET_LENGTH(M);
    -- The message, a 1 bit, zeros, and its length in bits in the last eight bytes of the last block.
    N = ((L + 8) / 64 + 1) * 64;
    WHILE (BLOCK < N) DO
    BEGIN
        A = H0; B = H1; C = H2; D = H3; E = H4; FF = H5; G = H6; H = H7;
        T = 0;
        WHILE (T < 64) DO
        BEGIN
            IF (T < 16) THEN
            BEGIN
                W = 0;
                I = BLOCK + 4 * T;
                WHILE (I < BLOCK + 4 * T + 4) DO
                BEGIN
                    W = W * 256 + CASE
                        WHEN I < L THEN ASCII_VAL(SUBSTRING(M FROM I + 1 FOR 1))
                        WHEN I = L THEN 128
                        WHEN I >= N - 8 THEN BIN_AND(BIN_SHR(CAST(L AS BIGINT) * 8, 8 * (N - 1 - I)), 255)
                        ELSE 0 END;
                    I = I + 1;
                END
            END
            ELSE
            BEGIN
                -- X0 to X15 hold the sixteen words before this one.
                S0 = BIN_XOR(BIN_XOR(ROTR(X1, 7), ROTR(X1, 18)), BIN_SHR(X1, 3));
                S1 = BIN_XOR(BIN_XOR(ROTR(X14, 17), ROTR(X14, 19)), BIN_SHR(X14, 10));
                W = BIN_AND(X0 + S0 + X9 + S1, F);
            END
            X0 = X1; X1 = X2; X2 = X3; X3 = X4; X4 = X5; X5 = X6; X6 = X7; X7 = X8;
            X8 = X9; X9 = X10; X10 = X11; X11 = X12; X12 = X13; X13 = X14; X14 = X15; X15 = W;

            S1 = BIN_XOR(BIN_XOR(ROTR(E, 6), ROTR(E, 11)), ROTR(E, 25));
            T1 = BIN_AND(H + S1 + BIN_XOR(BIN_AND(E, FF), BIN_AND(BIN_XOR(E, F), G))
                + CAST(SUBSTRING(K FROM 10 * T + 1 FOR 10) AS BIGINT) + W, F);
            S0 = BIN_XOR(BIN_XOR(ROTR(A, 2), ROTR(A, 13)), ROTR(A, 22));
            T2 = BIN_AND(S0 + BIN_XOR(BIN_XOR(BIN_AND(A, B), BIN_AND(A, C)), BIN_AND(B, C)), F);
            H = G; G = FF; FF = E; E = BIN_AND(D + T1, F);
            D = C; C = B; B = A; A = BIN_AND(T1 + T2, F);
            T = T + 1;
        END
        H0 = BIN_AND(H0 + A, F); H1 = BIN_AND(H1 + B, F); H2 = BIN_AND(H2 + C, F); H3 = BIN_AND(H3 + D, F);
        H4 = BIN_AND(H4 + E, F); H5 = BIN_AND(H5 + FF, F); H6 = BIN_AND(H6 + G, F); H7 = BIN_AND(H7 + H, F);
        BLOCK = BLOCK + 64;
    END
    RETURN HEX(H0) || HEX(H1) || HEX(H2) || HEX(H3) || HEX(H4) || HEX(H5) || HEX(H6) || HEX(H7);
END^

-- The installation, and an administrator who adds a user, tell the server which password new logins are given.
CREATE PROCEDURE QVTSETINITIALPASSWORD(PASSWORD VARCHAR(100) CHARACTER SET UTF8) AS
BEGIN
    IF (NOT (CURRENT_USER = 'SYSDBA' OR CURRENT_ROLE = 'RDB$ADMIN')) THEN
        EXCEPTION OWN_LOGON;
    IF (COALESCE(PASSWORD, '') = '' OR EXISTS (SELECT 1 FROM QVTINITIALPASSWORD WHERE DIGEST = QVTSHA256(:PASSWORD))) THEN
        EXIT;
    DELETE FROM QVTINITIALPASSWORD;
    INSERT INTO QVTINITIALPASSWORD (DIGEST) VALUES (QVTSHA256(:PASSWORD));
END^

-- The one way in which a login sets a password of its own: the server dates it below, as it marks the change. The
-- password that new logins are given is nobody's own.
CREATE PROCEDURE QVTSETOWNPASSWORD(PASSWORD VARCHAR(100) CHARACTER SET UTF8) AS
BEGIN
    IF (EXISTS (SELECT 1 FROM QVTINITIALPASSWORD WHERE DIGEST = QVTSHA256(:PASSWORD))) THEN
        EXCEPTION INITIAL_PASSWORD;
    INSERT INTO QVTSIGNON (USER_NAME) VALUES (CURRENT_USER);
    EXECUTE STATEMENT 'ALTER CURRENT USER SET PASSWORD ''' || REPLACE(PASSWORD, '''', '''''') || '''';
    DELETE FROM QVTSIGNON;
END^

-- Whether an ALTER USER statement sets a password: the word PASSWORD followed by a string, outside strings (also those
-- written q'{...}'), quoted names and comments, so that a name or a tag that reads "password" sets nothing. It decides
-- only what an administrator's change takes away and which of a login's own statements are refused, never what dates
-- a password.
CREATE FUNCTION QVTSETSPASSWORD(STATEMENT VARCHAR(8191) CHARACTER SET NONE) RETURNS BOOLEAN AS
DECLARE I INTEGER = 1;
DECLARE N INTEGER;
DECLARE C VARCHAR(2) CHARACTER SET NONE;
DECLARE QUOTE CHAR(1) CHARACTER SET NONE;
DECLARE CLOSING CHAR(1) CHARACTER SET NONE;
DECLARE BARE VARCHAR(8191) CHARACTER SET NONE = ' ';
BEGIN
    N = CHAR_LENGTH(STATEMENT);
    WHILE (I <= N) DO
    BEGIN
        C = SUBSTRING(STATEMENT FROM I FOR 2);
        IF (C IN ('q''', 'Q''') AND RIGHT(BARE, 1) NOT SIMILAR TO '[A-Z0-9_$]') THEN
        BEGIN
            -- A string up to the closing delimiter and a quote, with no doubling inside.
            QUOTE = SUBSTRING(STATEMENT FROM I + 2 FOR 1);
            CLOSING = DECODE(QUOTE, '(', ')', '{', '}', '[', ']', '<', '>', QUOTE);
            I = I + 3;
            WHILE (I <= N AND SUBSTRING(STATEMENT FROM I FOR 2) IS DISTINCT FROM CLOSING || '''') DO
                I = I + 1;
            I = I + 1;
            BARE = BARE || ' ? ';
        END
        ELSE IF (LEFT(C, 1) IN ('''', '"')) THEN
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

-- A login's own password change dates its password when it comes through QVTSETOWNPASSWORD, whose mark no statement's
-- text can fake; any other SQL statement of a login that sets its own password is refused (one through the services
-- API fires no trigger, and dates nothing either). A password that an administrator sets takes the dates away, so
-- that the login is on a password of his until it sets its own (the rule on connecting): there the reading of the
-- statement errs, if at all, towards taking them.
CREATE TRIGGER USERAUDIT_OWNCHANGE BEFORE ALTER USER AS
BEGIN
    IF (RDB$GET_CONTEXT('DDL_TRIGGER', 'OBJECT_NAME') = CURRENT_USER AND CURRENT_USER <> 'SYSDBA'
        AND NOT EXISTS (SELECT 1 FROM QVTSIGNON WHERE USER_NAME = CURRENT_USER)
        AND QVTSETSPASSWORD(RDB$GET_CONTEXT('DDL_TRIGGER', 'SQL_TEXT'))) THEN
        EXCEPTION OWN_PASSWORD;
END^

CREATE TRIGGER USERAUDIT_CHANGE AFTER ALTER USER AS
DECLARE LOGIN VARCHAR(63);
BEGIN
    LOGIN = RDB$GET_CONTEXT('DDL_TRIGGER', 'OBJECT_NAME');
    IF (LOGIN = CURRENT_USER) THEN
    BEGIN
        IF (EXISTS (SELECT 1 FROM QVTSIGNON WHERE USER_NAME = CURRENT_USER)) THEN
            INSERT INTO USERAUDIT (USER_NAME) VALUES (CURRENT_USER);
    END
    ELSE IF (QVTSETSPASSWORD(RDB$GET_CONTEXT('DDL_TRIGGER', 'SQL_TEXT'))) THEN
    BEGIN
        INSERT INTO QVTSIGNON (USER_NAME) VALUES (:LOGIN);
        DELETE FROM USERAUDIT WHERE USER_NAME = :LOGIN;
        DELETE FROM QVTSIGNON WHERE USER_NAME = :LOGIN;
    END
END^

-- A new login starts on the password that its administrator gave it, also where an earlier one of the same name had
-- dates of its own.
CREATE TRIGGER USERAUDIT_NEWLOGIN AFTER CREATE USER OR DROP USER AS
DECLARE LOGIN VARCHAR(63);
BEGIN
    LOGIN = RDB$GET_CONTEXT('DDL_TRIGGER', 'OBJECT_NAME');
    INSERT INTO QVTSIGNON (USER_NAME) VALUES (:LOGIN);
    DELETE FROM USERAUDIT WHERE USER_NAME = :LOGIN;
    DELETE FROM QVTSIGNON WHERE USER_NAME = :LOGIN;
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
