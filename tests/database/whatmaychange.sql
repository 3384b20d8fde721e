-- What may change on a job in each state, and what a new row may bring, tried as a dishonest clerk would.

-- case FinishedJobKeepsItsRecord
-- as OP1 OPERATOR
UPDATE QVTJOB SET QUOTEREQ = 'Y' WHERE ID = 400010;
--! QVTJOB.QUOTEREQ may not change on a finalised job as OPERATOR
UPDATE QVTJOB SET FKZONE = 120 WHERE ID = 400010;
--! QVTJOB.FKZONE may not change on a finalised job as OPERATOR
UPDATE QVTJOB SET ATTENDDATE = CURRENT_DATE WHERE ID = 400010;
--! QVTJOB.ATTENDDATE may not change on a finalised job as OPERATOR
UPDATE QVTJOB SET COMMOPR = 'OP1' WHERE ID = 400010;
--! QVTJOB.COMMOPR may not change on a finalised job as OPERATOR
UPDATE QVTJOB SET WORKTYPE = 'VAND' WHERE ID = 400010;
--! QVTJOB.WORKTYPE may not change on a finalised job as OPERATOR
UPDATE QVTJOB SET JOBCAT = 'VA' WHERE ID = 400010;
--! QVTJOB.JOBCAT may not change on a finalised job as OPERATOR
UPDATE QVTJOB SET FKJOB = 400000 WHERE ID = 400010;
--! QVTJOB.FKJOB may not change on a finalised job as OPERATOR
UPDATE QVTJOB SET COMDATE = NULL WHERE ID = 405000;
--! QVTJOB.COMDATE may not change on a checked job as OPERATOR
UPDATE QVTJOB SET COMOPR = NULL WHERE ID = 405000;
--! QVTJOB.COMOPR may not change on a checked job as OPERATOR
UPDATE QVTJOB SET COMTIMESMS = CURRENT_TIMESTAMP(0) WHERE ID = 405000;
--! QVTJOB.COMTIMESMS may not change on a checked job as OPERATOR
UPDATE QVTJOB SET FKJOB = 400000 WHERE ID = 408000;
--! QVTJOB.FKJOB may not change on an invoiced job as OPERATOR
UPDATE QVTJOB SET JOBPERCENT = 50 WHERE ID = 405000;
--! This job has been checked by accounts
-- What the call centre still does: the purchase order's mark on any job, the quote request until it is finalised.
UPDATE QVTJOB SET JOBPRINTED = 'Y' WHERE ID = 400010;
UPDATE QVTJOB SET QUOTEREQ = 'Y' WHERE ID = 405000;
SELECT ID, JOBPRINTED, QUOTEREQ, QVTJOBSTATE(ID) FROM QVTJOB WHERE ID IN (400010, 405000) ORDER BY 1;
--> 400010 Y N finalised
--> 405000 N Y checked
-- as AC1 ACCOUNTS
UPDATE QVTJOB SET FINALISED = NULL, JOBSTATUS = 'I' WHERE ID = 400000;
--! This job is finalised

-- case CheckedCreditNoteKeepsItsLines
-- A checked invoice made a credit note, whose lines are held as a checked invoice's are.
UPDATE QVTINVOICE SET INVTYPE = 1 WHERE ID = 6000;
-- as AC1 ACCOUNTS
UPDATE QVTJOBITEMS SET RATE = 1 WHERE FKINVOICE = 6000;
--! This invoice has already been checked
INSERT INTO QVTJOBITEMS (FKINVOICE, ITEM, QTY, RATE) VALUES (6000, 'X', 1, 500);
--! This invoice has already been checked
-- The lines of an invoice that nobody has checked are still the clerk's.
UPDATE QVTJOBITEMS SET QTY = 2 WHERE FKINVOICE = 9000 ROWS 1;

-- case NewRowArrivesNew
-- as AC1 ACCOUNTS
INSERT INTO QVTINVOICE (FKJOB, INVNUMBER, INVDATE, SUBINVAMOUNT, INVAMOUNT, PAID, FINALDATE, USERFINAL, APEXPORTLOG,
    AUTHORISED, CHECKDATE, FKBATCH)
    VALUES (409000, 'INS1', '2020-01-01', 777, 777, '2020-01-01', '2020-01-02', 'AC2', 5301, '2020-01-01',
    '2020-01-01', 5300);
--! A new invoice arrives unchecked
INSERT INTO QVTJOBITEMS (FKINVOICE, FKJOB, ITEM, QTY, RATE) VALUES (NULL, 405000, 'X', 1, 500);
--! An invoice line belongs to an invoice
-- A new invoice as the invoicing window enters it.
INSERT INTO QVTINVOICE (FKJOB, INVNUMBER, INVDATE, SUBINVAMOUNT, INVAMOUNT) VALUES (409000, 'INS2', CURRENT_DATE, 10, 10)
    RETURNING FKBATCH, PAID, USERCHECK;
--> <null> <null> <null>
-- as OP1 OPERATOR
INSERT INTO QVTJOB (CALLDATE, COMDATE, VOUCHERSTATUS, CONTTAXAMOUNT) VALUES ('2020-01-01', '2020-01-02', 'PAID', 5);
--! A call is logged open
INSERT INTO QVTJOB (CALLDATE, VOUCHERSTATUS) VALUES (CURRENT_TIMESTAMP(0), 'PAID');
--! A call is logged open
INSERT INTO QVTJOB (CALLDATE, CONTTAXAMOUNT) VALUES (CURRENT_TIMESTAMP(0), 5);
--! A call is logged open
INSERT INTO QVTJOB (CALLDATE, FKCLIENTSITE, PROBLEM, COMMDETAILS) VALUES (CURRENT_TIMESTAMP(0), 2010, 'Leak', '');
SELECT CAST(PROBLEM AS VARCHAR(10)), FKZONE, QVTJOBSTATE(ID) FROM QVTJOB WHERE ID > 413070;
--> Leak 110 open
