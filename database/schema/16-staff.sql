-- Who the users are and what they are doing.

-- The logins with their names, for documents and for passing on to other databases. No password is kept.
CREATE TABLE REPL_USERS (
    ID D_KEY CONSTRAINT PK_REPL_USERS PRIMARY KEY,
    USER_NAME VARCHAR(32) CONSTRAINT UNQ_REPL_USERS UNIQUE,
    FIRSTNAME D_NAME50, LASTNAME D_NAME50, EMAIL VARCHAR(100),
    OP VARCHAR(1), -- the latest change: 'I' added, 'U' changed, 'D' deleted
    RCDCREATE TIMESTAMP, USERCREATE D_OPERATOR, RCDUPDATE TIMESTAMP, USERUPDATE D_OPERATOR
);

-- One row for each password change.
CREATE TABLE USERAUDIT (
    ID D_KEY CONSTRAINT PK_USERAUDIT PRIMARY KEY,
    USER_NAME VARCHAR(32),
    LOGINATTEMPTS INTEGER DEFAULT 0, -- logins since the password expired
    RCDCREATE TIMESTAMP
);

-- Rows that the server's sign-on rules write for the length of their own work (a password change, a count of grace
-- logins), and only they: the rules on USERAUDIT let its rows change while one is there, which no client statement can
-- bring about.
CREATE GLOBAL TEMPORARY TABLE QVTSIGNON (
    ID D_KEY,
    USER_NAME VARCHAR(63)
) ON COMMIT DELETE ROWS;

-- The password that new logins are given, as its SHA-256 digest in hex, so that the server can refuse it as anybody's
-- own without holding it. No role reads it.
CREATE TABLE QVTINITIALPASSWORD (
    ID D_KEY CONSTRAINT PK_QVTINITIALPASSWORD PRIMARY KEY,
    DIGEST CHAR(64) CHARACTER SET ASCII NOT NULL
);

-- Each operator's role of the day.
CREATE TABLE QVTROLELOGS (
    ID D_KEY CONSTRAINT PK_QVTROLELOGS PRIMARY KEY,
    DAYROLE VARCHAR(50),
    DAYROLEIDX SMALLINT,
    RCDCREATE TIMESTAMP, USERCREATE D_OPERATOR
);

-- Who holds a row and who else tried; it only describes the server's own locks.
CREATE TABLE QVTLOCKTABLE (
    ID D_KEY CONSTRAINT PK_QVTLOCKTABLE PRIMARY KEY,
    TABLENAME VARCHAR(31),
    ROWID BIGINT,
    USERNAME VARCHAR(50),
    CONFLICT SMALLINT DEFAULT 0, -- 0 the holder, 1 a refused attempt
    TTIME TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);

CREATE INDEX IX_USERAUDIT_USER ON USERAUDIT (USER_NAME);
CREATE INDEX IX_ROLELOGS_USER ON QVTROLELOGS (USERCREATE);
CREATE INDEX IX_LOCKTABLE_ROW ON QVTLOCKTABLE (ROWID, USERNAME);
