-- Contractors, their holds and rates, and the rotation that shares work among them.

CREATE EXCEPTION CONTACT_DETAILS 'Only the administration gives a contractor''s contact these details';

SET TERM ^;

-- The finance system's vendor number has six characters.
CREATE TRIGGER QVTCONTRACTOR_SAPCODE FOR QVTCONTRACTOR BEFORE INSERT OR UPDATE POSITION 10 AS
BEGIN
    NEW.SAPCODE = LEFT(NEW.SAPCODE, 6);
END^

-- The windows edit a contractor's contact by its full name, so the name parts only count when they change.
CREATE TRIGGER QVTCONTACTCONT_FULLNAME FOR QVTCONTACTCONT BEFORE INSERT OR UPDATE POSITION 10 AS
BEGIN
    IF (NEW.FULLNAME IS NULL OR (NEW.FULLNAME = OLD.FULLNAME
        AND (NEW.FIRSTNAME IS DISTINCT FROM OLD.FIRSTNAME OR NEW.LASTNAME IS DISTINCT FROM OLD.LASTNAME))) THEN
        NEW.FULLNAME = QVTFULLNAME(NEW.FIRSTNAME, NEW.LASTNAME);
END^

-- What an operator may give a new contact: the columns of the contact window.
CREATE TRIGGER QVTCONTACTCONT_OPERATOR FOR QVTCONTACTCONT BEFORE INSERT POSITION 20 AS
BEGIN
    IF (CURRENT_ROLE = 'OPERATOR' AND (COALESCE(NEW.EMAIL, '') <> '' OR COALESCE(NEW.ALTPHONE, '') <> ''
        OR COALESCE(NEW.HOMEPHONE, '') <> '' OR COALESCE(NEW.CODE, '') <> '' OR COALESCE(NEW.IDNO, '') <> '')) THEN
        EXCEPTION CONTACT_DETAILS;
END^

-- Holds or releases a contractor on one contract, or on all of them for contract -1.
CREATE PROCEDURE QVTTOGGLEONHOLD(FKCONTRACTOR D_LINK, FKCONTRACT D_LINK, ONHOLD D_VERDICT) AS
BEGIN
    UPDATE QVTCONTRELATIONS SET ONHOLD = :ONHOLD
    WHERE FKCONTRACTOR = :FKCONTRACTOR AND (FKCONTRACT = :FKCONTRACT OR :FKCONTRACT = -1);
END^

-- Copies each contractor's rates from the old contract to its revision, times a factor such as 1.03, to the cent.
CREATE PROCEDURE QVTINSRATES(FACTOR NUMERIC(9,6), NEWCONTRACT D_LINK, OLDCONTRACT D_LINK) AS
BEGIN
    INSERT INTO QVTRATES (FKCONTREL, FKZONE, FKJOBTYPE, FKITEM, ITYPE, RTYPE, RATE, MARKUP, ONHOLD, USECOUNT)
    SELECT REVISED.ID, R.FKZONE, R.FKJOBTYPE, R.FKITEM, R.ITYPE, R.RTYPE,
        CAST(CAST(R.RATE AS NUMERIC(18,2)) * :FACTOR AS NUMERIC(18,2)), R.MARKUP, R.ONHOLD, R.USECOUNT
    FROM QVTCONTRELATIONS FORMER
    JOIN QVTCONTRELATIONS REVISED ON REVISED.FKCONTRACT = :NEWCONTRACT AND REVISED.FKCONTRACTOR = FORMER.FKCONTRACTOR
    JOIN QVTRATES R ON R.FKCONTREL = FORMER.ID
    WHERE FORMER.FKCONTRACT = :OLDCONTRACT AND FORMER.ID <> REVISED.ID;
END^

CREATE PROCEDURE QVTINCRATEUSE(ID D_LINK) AS
BEGIN
    UPDATE QVTRATES SET USECOUNT = COALESCE(USECOUNT, 0) + 1 WHERE ID = :ID;
    -- The count only orders a list, which is not worth failing an invoice line for.
    WHEN GDSCODE deadlock, GDSCODE lock_conflict, GDSCODE update_conflict DO
        EXIT;
END^

-- The contractor has had a turn in this zone and trade, and goes to the back of the allocation list. The stamp is
-- written in a transaction of its own, so that it neither waits for another operator's open allocation nor holds
-- one up: when two write the same row at once, the one that meets the other's write tries again, for two seconds.
-- The caller's own snapshot cannot see that row, so its time is also left in the caller's transaction.
CREATE PROCEDURE QVTZONEROTATOR_IU(FKCONTRACTOR D_LINK, FKZONE D_LINK, TRADE VARCHAR(6)) AS
DECLARE GIVEUP TIMESTAMP;
DECLARE DONE SMALLINT = 0;
BEGIN
    GIVEUP = DATEADD(2 SECOND TO CAST('NOW' AS TIMESTAMP));
    RDB$SET_CONTEXT('USER_TRANSACTION', 'QVTTURN ' || :FKCONTRACTOR || ' ' || COALESCE(:FKZONE, 0) || ' '
        || COALESCE(:TRADE, ''), CAST('NOW' AS TIMESTAMP));
    WHILE (DONE = 0 AND CAST('NOW' AS TIMESTAMP) < GIVEUP) DO
    BEGIN
        IN AUTONOMOUS TRANSACTION DO
            UPDATE OR INSERT INTO QVTZONEROTATOR (FKCONTRACTOR, FKZONE, TRADE, ALLOCATION)
            VALUES (:FKCONTRACTOR, COALESCE(:FKZONE, 0), :TRADE, CAST('NOW' AS TIMESTAMP))
            MATCHING (FKCONTRACTOR, FKZONE, TRADE);
        DONE = 1;
        WHEN GDSCODE deadlock, GDSCODE lock_conflict, GDSCODE update_conflict, GDSCODE unique_key_violation DO
            DONE = 0;
    END
END^

SET TERM ;^
