-- Which release's schema the database has. database/install writes the version, and database/upgrade a row for each
-- step that it has made and then the version that it has reached, so that an upgrade cut short goes on where it
-- stopped. The version is the newest row without a step.
CREATE TABLE QVTSCHEMA (
    ID D_KEY CONSTRAINT PK_QVTSCHEMA PRIMARY KEY,
    VERSION INTEGER NOT NULL,
    STEP VARCHAR(100),
    RCDCREATE TIMESTAMP
);
