-- What may change: for each table that a role writes, which columns each role's UPDATE may change and which columns
-- its INSERT may give a value of their own, in each state of the job that the row hangs on. Everything else is refused,
-- by the triggers that the end of this file makes from the list, so that a column that nobody thought of is held too.
-- The list is taken from what the windows and the runs' procedures send. The table of rights in docs/database.md is
-- this list, and the rights test holds both to the server.
--
-- A row's state is its job's (QVTJOBSTATE); a row without a job counts as open, and the lines of the tables that hang
-- on no job hold in every state.
-- An INSERT "gives" a column when the new row's value is not the one that the column starts with: NULL, an empty
-- text, or the column's default. The stamps are the server's (20-keys-and-stamps.sql), and so are the ids.
-- SYSDBA, who loads and mends data, is let through.

CREATE EXCEPTION NOT_TO_CHANGE 'What may change in this state is written down, and this is not of it';

SET TERM ^;

-- The seven states of a job, the first that holds, from the last: finalised (stamped so; the status 'F' alone comes
-- before the stamp while accounts still edit the docket); exported (its invoice went out in an AP export); paid (the
-- job, or its invoice; a hold's stamp and a credit note's are no payment); checked; invoiced (its contractor's invoice
-- is in, or its status is one that follows an invoice); complete; open.
CREATE FUNCTION QVTJOBSTATE(JOB BIGINT) RETURNS VARCHAR(10) AS
DECLARE STATUS VARCHAR(1);
DECLARE COMDATE DATE;
DECLARE PAIDDATE DATE;
DECLARE FINALISED TIMESTAMP;
BEGIN
    SELECT JOBSTATUS, COMDATE, PAIDDATE, FINALISED FROM QVTJOB WHERE ID = :JOB
        INTO STATUS, COMDATE, PAIDDATE, FINALISED;
    IF (FINALISED IS NOT NULL) THEN
        RETURN 'finalised';
    IF (EXISTS (SELECT 1 FROM QVTINVOICE I LEFT JOIN QVTVOUCHERBATCH B ON B.ID = I.FKBATCH
        WHERE I.FKJOB = :JOB AND (I.APEXPORTLOG IS NOT NULL OR B.FKEXPORTLOG IS NOT NULL))) THEN
        RETURN 'exported';
    IF (PAIDDATE IS NOT NULL OR EXISTS (SELECT 1 FROM QVTINVOICE WHERE FKJOB = :JOB AND PAID IS NOT NULL
        AND COALESCE(INVTYPE, 0) = 0)) THEN
        RETURN 'paid';
    IF (EXISTS (SELECT 1 FROM QVTINVOICE WHERE FKJOB = :JOB AND USERCHECK <> '')) THEN
        RETURN 'checked';
    IF (QVTINVOICEDSTATUS(STATUS) OR EXISTS (SELECT 1 FROM QVTINVOICE WHERE FKJOB = :JOB)) THEN
        RETURN 'invoiced';
    IF (COMDATE IS NOT NULL) THEN
        RETURN 'complete';
    RETURN 'open';
END^

-- The list. COLUMNS is "all", "all but" and a list, or a list; STATES is "any" or a list of states. A role, table and
-- kind of write that has no line for a state may change nothing there. A line whose note begins "through" is what the
-- role's procedures and the rules' triggers write for it, which the role holds no grant to write itself.
CREATE PROCEDURE QVTWHATMAYCHANGE RETURNS (ROLES VARCHAR(100), TABLENAME VARCHAR(63), WRITES VARCHAR(7),
    COLUMNS VARCHAR(2000), STATES VARCHAR(100), NOTE VARCHAR(500)) AS
DECLARE ADMINS VARCHAR(20) = 'DBADMIN, RDB$ADMIN';
DECLARE ALLSTAFF VARCHAR(60) = 'OPERATOR, ACCOUNTS, DBADMIN, RDB$ADMIN';
DECLARE KEEPERS VARCHAR(60) = 'ACCOUNTS, DBADMIN, RDB$ADMIN';
DECLARE CALLOUT VARCHAR(1000);
DECLARE CHECKEDJOB VARCHAR(1000);
DECLARE FINALISEDJOB VARCHAR(1000);
DECLARE CHECKEDINVOICE VARCHAR(1000);
BEGIN
    CALLOUT = 'ID, FKJOB, CODE, CALLDATE, FKCLIENT, FKCLIENTSITE, FKZONE, FKCONTRACTOR, TRADE, '
        || 'FK_WORKTYPE, WORKTYPE, WORKSUBTYPE, WORKSUBTYPEREQD, JOBSTATUS, ORDERNO, CALLERPHONE, CALLERNAME, INCDATE, '
        || 'PROBLEM, OPERATOR, LOCATION, JOBCAT, URGENT, CONTACTSITE, CONTACTPHONE, NAMESITE, NAMECLIENT, WORKORDER, '
        || 'JOBPERCENT, DEBTORTYPE, TRADEDESCRIPTION, WORKDESCRIPTION, WORKSUBDESCRIPTION, CLIENTORDNO, COMMDATE, SYSJOBNO, '
        || 'TSAREQD, PHOTOREQ, CHEMCERTREQD, CALLSOURCE, ALLAPPROVALS';
    CHECKEDJOB = 'ID, CALLSOURCE, CALLERPHONE, CONTACTSITE, CONTACTPHONE, NOTE, QUOTEREQ, NORESPONSE, TSAREQD, '
        || 'CHEMCERTREQD, PHOTOREQ, SYSCALLNO, SYSJOBNO, FMWEBNO, FMWEBCOMP, JOBPRINTED, COMREPFAXED, ALLAPPROVALS, '
        || 'BPHOTOS, APHOTOS, COMMTYPE, CONTRACT, INSURANCE, RECEIPT';
    FINALISEDJOB = 'ID, NOTE, INVDESC, JOBPRINTED, BPHOTOS, APHOTOS, FINALISED, PAIDDATE, INVRECEIVED, COMDATE, '
        || 'COMTIMESMS, COMOPR, DEBTORTYPE, FKCLIENT, NAMECLIENT, FKCLIENTSITE, NAMESITE, FKZONE, WORKORDER';
    CHECKEDINVOICE = 'USERCHECK, CHECKDATE, AUTHORISED, FKBATCH, INVTYPE, APONHOLD, PAID, FINALDATE, '
        || 'USERFINAL, APEXPORTLOG';
    -- Jobs. The call-out sends a new call; accounts copy a job into a credit note or a docket, and a paid batch's jobs
    -- into new dockets.
    ROLES = 'OPERATOR'; TABLENAME = 'QVTJOB'; WRITES = 'INSERT'; STATES = 'any'; COLUMNS = CALLOUT;
    NOTE = 'a new call: no completion, invoice, price, payment or money status'; SUSPEND;
    ROLES = KEEPERS;
    COLUMNS = CALLOUT || ', FMWEBNO, COMOPR, COMDATE, COMMOPR, FIRSTVISIT, INVOICEDATE, INVOPR, COMMDETAILS';
    NOTE = 'a call, or a copy of a job as its credit note or docket: no payment, finalisation or money status'; SUSPEND;

    ROLES = 'OPERATOR'; WRITES = 'UPDATE'; STATES = 'open, complete';
    COLUMNS = 'all but FINALISED, PAIDDATE, INVRECEIVED, INVOICEDATE, INVOPR, FIRSTVISIT, COMMDETAILS, INVDESC, '
        || 'CHEMCERTVALID, IDVALID, INVAPPROVAL, PLANTAPPROVAL, RISIVALID, SWMS, WFAPPROVAL, CLIENTCALLFEE, '
        || 'CONTCALLFEE, CONTINVNO, CONTTAXAMOUNT, VOUCHERSTATUS, VCODE, AUDIT, AUDITDATE';
    NOTE = 'no status of money'; SUSPEND;
    STATES = 'invoiced';
    COLUMNS = 'ID, OPERATOR, CALLSOURCE, CALLERNAME, CALLERPHONE, CONTACTSITE, CONTACTPHONE, NAMECLIENT, DEBTORTYPE, '
        || 'NAMESITE, PROBLEM, LOCATION, NOTE, QUOTEREQ, NORESPONSE, TSAREQD, CHEMCERTREQD, PHOTOREQ, ORDERNO, CLIENTORDNO, SYSCALLNO, '
        || 'SYSJOBNO, FMWEBNO, FMWEBCOMP, JOBPRINTED, COMREPFAXED, ALLAPPROVALS, COMDATE, COMTIMESMS, COMOPR, BPHOTOS, '
        || 'APHOTOS, JOBPERCENT, COMMTYPE, CONTRACT, INSURANCE, RECEIPT';
    NOTE = 'the call, its counts, the payee and the debtor stand; the completion may still be taken back, and the '
        || 'quote request set until the job is finalised'; SUSPEND;
    STATES = 'checked, paid, exported'; COLUMNS = CHECKEDJOB;
    NOTE = 'and what the checker saw, and the completion, stand'; SUSPEND;
    STATES = 'finalised';
    COLUMNS = 'ID, NOTE, NORESPONSE, PHOTOREQ, FMWEBNO, FMWEBCOMP, JOBPRINTED, BPHOTOS, APHOTOS';
    NOTE = 'the record of the job stands, the quote request too; the call centre''s notes and marks'; SUSPEND;

    ROLES = KEEPERS; STATES = 'open, complete, invoiced'; COLUMNS = 'all';
    NOTE = 'paid and finalised by the server''s clock, and never unpaid'; SUSPEND;
    ROLES = 'ACCOUNTS'; STATES = 'checked, paid, exported';
    COLUMNS = 'all but FKCONTRACTOR, OPERATOR, CALLDATE, CALLERNAME, PROBLEM, LOCATION, ORDERNO, CLIENTORDNO';
    NOTE = 'what the checker saw stands, but for a write-off to debtor 830; the margin and the lump sum until the job '
        || 'is billed'; SUSPEND;
    ROLES = ADMINS; COLUMNS = 'all'; NOTE = 'the margin and the lump sum until the job is billed'; SUSPEND;
    ROLES = 'ACCOUNTS'; STATES = 'finalised'; COLUMNS = FINALISEDJOB;
    NOTE = 'the record of the job stands but for Clear Finalised state, a completion never entered and a write-off';
    SUSPEND;
    ROLES = ADMINS; COLUMNS = FINALISEDJOB || ', CANCELLED, BSEMCLOSED'; NOTE = NOTE || '; an administrator cancels it';
    SUSPEND;

    -- What hangs on a job.
    ROLES = KEEPERS; TABLENAME = 'QVTINVOICE'; WRITES = 'INSERT'; STATES = 'open, complete, invoiced';
    COLUMNS = 'FKJOB, INVTYPE, INVNUMBER, INVDATE, SUBINVAMOUNT, INVAMOUNT, APONHOLD, NOTE, CODE, SEQ, PAID';
    NOTE = 'no check, authorisation, batch, finalisation or export; a credit note arrives paid'; SUSPEND;
    WRITES = 'UPDATE'; STATES = 'invoiced'; COLUMNS = 'all';
    NOTE = 'checked in the checker''s own name, by somebody other than who entered it'; SUSPEND;
    STATES = 'checked, paid, exported, finalised'; COLUMNS = CHECKEDINVOICE;
    NOTE = 'changes only by leaving its check, and is still batched, held, paid, finalised and exported'; SUSPEND;

    ROLES = 'ACCOUNTS'; TABLENAME = 'QVTJOBITEMS'; WRITES = 'INSERT'; STATES = 'invoiced'; COLUMNS = 'all';
    NOTE = 'while the invoice, or credit note, is not checked'; SUSPEND;
    WRITES = 'UPDATE'; SUSPEND;
    ROLES = ADMINS; WRITES = 'INSERT'; STATES = 'invoiced, checked'; NOTE = 'while the job is neither paid nor billed';
    SUSPEND;
    WRITES = 'UPDATE'; SUSPEND;

    ROLES = KEEPERS; TABLENAME = 'QVTARTRAN'; WRITES = 'INSERT'; STATES = 'any';
    COLUMNS = 'INVNUMBER, FKCLIENT, FKJOB, ATYPE, AMOUNT, OWING, STATUS, ARDATE';
    NOTE = 'through the AR run''s own procedures: a tax invoice of a queued job, at its client and price, and a number '
        || 'drawn and set aside once'; SUSPEND;
    WRITES = 'UPDATE'; COLUMNS = 'FKJOB, AMOUNT, OWING, STATUS, ARDATE';
    NOTE = 'through the AR run, which sends a set-aside tax invoice, and Clear Finalised state, which lets a job go';
    SUSPEND;

    ROLES = 'OPERATOR, ACCOUNTS, MANAGER'; TABLENAME = 'QVTJOBCOMMENTS'; WRITES = 'INSERT'; COLUMNS = 'all';
    NOTE = 'a manager only its own JF follow-ups'; SUSPEND;
    WRITES = 'UPDATE'; COLUMNS = 'ID, COMMENT, PRINTED'; NOTE = 'its own comments, never an approval''s text'; SUSPEND;
    ROLES = ADMINS; WRITES = 'INSERT'; COLUMNS = 'all'; NOTE = 'anybody''s comments, never an approval''s text'; SUSPEND;
    WRITES = 'UPDATE'; SUSPEND;

    ROLES = ALLSTAFF; WRITES = 'INSERT'; COLUMNS = 'all'; NOTE = NULL;
    TABLENAME = 'QVTAPPROVALS'; SUSPEND;
    TABLENAME = 'QVTAUDIT'; SUSPEND;
    TABLENAME = 'QVTDIARY'; SUSPEND;
    WRITES = 'UPDATE'; COLUMNS = 'COMMENT, REMINDER, STATUS'; NOTE = 'its writer''s, on its job'; SUSPEND;
    ROLES = 'OPERATOR, ACCOUNTS'; TABLENAME = 'QVTAUDIT'; COLUMNS = 'all but FKJOB'; NOTE = 'an audit stays on its job';
    SUSPEND;
    ROLES = ADMINS; COLUMNS = 'all'; NOTE = NULL; SUSPEND;
    ROLES = 'OPERATOR, DBADMIN, RDB$ADMIN'; TABLENAME = 'QVTCONTRACTORRESP'; WRITES = 'INSERT'; SUSPEND;

    -- Logons are the server's own: it dates a password and counts the grace logins (36-user-rules.sql).

    -- Customers, contacts and the call centre's own rows.
    ROLES = 'OPERATOR'; TABLENAME = 'QVTCLIENT'; WRITES = 'UPDATE';
    COLUMNS = 'ID, FKCLIENTTYPE, FKBUILDTYPE, NAME, NOTE';
    NOTE = 'the customer frame''s fields'; SUSPEND;
    TABLENAME = 'QVTCLIENTSITES'; COLUMNS = 'ID, FKBUILDTYPE, FKZONE, FKAREA, NAME, NOTE, USECOUNT';
    NOTE = 'the customer frame''s fields and the call-out''s use count'; SUSPEND;
    TABLENAME = 'QVTCONTACTCONT'; COLUMNS = 'ID, TITLE, FULLNAME, JOBPOSITION, MAINPHONE, MOBILE, FAX, ISPRIMARY';
    NOTE = 'the contact window''s phone list'; SUSPEND;
    WRITES = 'INSERT'; COLUMNS = 'all'; NOTE = 'a new contact has no e-mail, other phones, code or ID number'; SUSPEND;
    TABLENAME = 'QVTCONTRACTOR'; WRITES = 'UPDATE'; COLUMNS = 'LATESTRESPONSE, FLAG2'; NOTE = NULL; SUSPEND;
    TABLENAME = 'QVTCONTRESPONSETEMP'; COLUMNS = 'SORTORDER'; SUSPEND;
    ROLES = 'OPERATOR, DBADMIN, RDB$ADMIN'; TABLENAME = 'QVTROLELOGS'; WRITES = 'INSERT'; COLUMNS = 'all'; SUSPEND;
    ROLES = ALLSTAFF; COLUMNS = 'all';
    TABLENAME = 'QVTLOCKTABLE'; SUSPEND;
    TABLENAME = 'QVTBATCHESLOG'; SUSPEND;
    TABLENAME = 'QVTADDRESS'; WRITES = 'INSERT'; SUSPEND;
    WRITES = 'UPDATE'; SUSPEND;
    TABLENAME = 'QVTADDRESSSITE'; WRITES = 'INSERT'; SUSPEND;
    WRITES = 'UPDATE'; SUSPEND;
    TABLENAME = 'QVTCONTACT'; WRITES = 'INSERT'; SUSPEND;
    WRITES = 'UPDATE'; SUSPEND;
    TABLENAME = 'QVTCONTACTSITES'; WRITES = 'INSERT'; SUSPEND;
    WRITES = 'UPDATE'; SUSPEND;

    -- The runs and the exports.
    ROLES = KEEPERS; TABLENAME = 'QVTBATCHES'; WRITES = 'UPDATE'; COLUMNS = 'ID'; NOTE = 'a run locks what it sends';
    SUSPEND;
    ROLES = ALLSTAFF; WRITES = 'INSERT'; COLUMNS = 'all'; NOTE = 'through the procedures that fill the queues'; SUSPEND;
    ROLES = KEEPERS; WRITES = 'UPDATE';
    TABLENAME = 'QVTBATCHESLOG'; COLUMNS = 'EXPTOTAL, UPLOADSTARTED, UPLOADED';
    NOTE = 'an upload stamped now, and one that arrived stays on record'; SUSPEND;
    ROLES = 'ACCOUNTS'; TABLENAME = 'QVTVOUCHERBATCH'; WRITES = 'INSERT'; COLUMNS = 'all'; NOTE = NULL; SUSPEND;
    WRITES = 'UPDATE';
    COLUMNS = 'ID, NOTE, FKEXPORTLOG, FKAREXPORTLOG, DATEPROCESSED, BATCHTOTAL, PROCESSED, ABORTED, ARABORTED';
    NOTE = 'the runs'' procedures pay, abort and bill it (BATCHTOTAL, PROCESSED, ABORTED, ARABORTED), and a processed '
        || 'batch stays so; an export set once, now';
    SUSPEND;
    ROLES = ADMINS; WRITES = 'INSERT'; COLUMNS = 'all'; NOTE = NULL; SUSPEND;
    WRITES = 'UPDATE'; NOTE = 'a processed batch stays processed; an administrator resets an export'; SUSPEND;

    -- Master data, which accounts staff keep as well as administrators.
    ROLES = KEEPERS; COLUMNS = 'all'; NOTE = NULL;
    FOR SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME IN ('QVTGLCODE', 'QVTCLIENTTYPE',
        'QVTCLIENT', 'QVTCLIENTSITES', 'QVTWORKORDER', 'QVTCONTADDRESS', 'QVTCONTCERTS', 'QVTCONTCHEMCERTS',
        'QVTCONTRACTORALERTS', 'QVTCONTRACT', 'QVTRATES', 'QVTZONE', 'QVTSCHEDITEMS', 'QVTSTDJOBTEXT', 'QVTCONTRACTOR',
        'QVTCONTINS', 'QVTAREA', 'QVTBUILDTYPE', 'QVTCOMPANYTYPE', 'QVTCONTRACTYPE', 'QVTINSURANCETYPE', 'QVTJOBCAT',
        'QVTJOBTYPE', 'QVTRESPONSE', 'QVTWORKTYPE', 'QVTCONTACTCONT', 'QVTCONTBANS', 'QVTCONTRELATIONS')
        ORDER BY 1 INTO TABLENAME
    DO
    BEGIN
        WRITES = 'INSERT'; SUSPEND;
        IF (TABLENAME NOT IN ('QVTCONTBANS', 'QVTCONTRELATIONS')) THEN
        BEGIN
            WRITES = 'UPDATE'; SUSPEND;
        END
    END
    TABLENAME = 'QVTCONTRELATIONS'; WRITES = 'UPDATE'; COLUMNS = 'ONHOLD';
    NOTE = 'through QVTTOGGLEONHOLD, which holds a contractor on a contract'; SUSPEND;
    ROLES = ADMINS; COLUMNS = 'all'; NOTE = NULL;
    FOR SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME IN ('QVTCOMMENTTYPE',
        'QVTCONTRESPONSETEMP', 'QVTAUDITORS', 'QVTPURCHASEORDER') ORDER BY 1 INTO TABLENAME
    DO
    BEGIN
        IF (TABLENAME <> 'QVTPURCHASEORDER') THEN
        BEGIN
            WRITES = 'INSERT'; SUSPEND;
        END
        WRITES = 'UPDATE'; SUSPEND;
    END

    -- The procedures that a role calls, and the states of a job in which each may change the job's own rows (the job,
    -- its invoice and lines, what it was billed and its invoice's batch); "none" for those that change none of them.
    WRITES = 'EXECUTE'; COLUMNS = NULL; NOTE = NULL;
    ROLES = 'OPERATOR, ACCOUNTS, DBADMIN, RDB$ADMIN, MANAGER'; STATES = 'none';
    TABLENAME = 'REPL_USERS_IU'; NOTE = 'its own names'; SUSPEND;
    NOTE = 'only reads';
    TABLENAME = 'QVTCHECKRESPONSE'; SUSPEND;
    TABLENAME = 'QVTSELECTPROJECTGROUP'; SUSPEND;
    TABLENAME = 'QVTJOBSBYCONTRACTOR'; SUSPEND;
    TABLENAME = 'QVTJOBSBYCLIENT'; SUSPEND;
    TABLENAME = 'QVTJOBSBYPORTFOLIO'; SUSPEND;
    TABLENAME = 'QVTJOBSBYCALLER'; SUSPEND;
    TABLENAME = 'QVTJOBSBYTRADE'; SUSPEND;
    TABLENAME = 'QVTCLIENTSITEFLAGS'; SUSPEND;
    ROLES = ALLSTAFF;
    TABLENAME = 'QVTDELETEAUDIT'; NOTE = 'one audit by its id'; SUSPEND;
    TABLENAME = 'QVTNEXTID'; NOTE = 'the next id of a table that the role inserts into, or the next tax invoice number '
        || 'for ACCOUNTS and DBADMIN, forward only'; SUSPEND;
    TABLENAME = 'QVTDELETECONTACT'; NOTE = 'one client''s, site''s or contractor''s contact by its id'; SUSPEND;
    ROLES = 'OPERATOR, DBADMIN, RDB$ADMIN'; NOTE = 'the call centre''s broadcasts and contacts';
    TABLENAME = 'INSUPDCONTACT'; SUSPEND;
    TABLENAME = 'QVTZONEROTATOR_IU'; SUSPEND;
    TABLENAME = 'QVTCURRENTWORKINSERT'; SUSPEND;
    TABLENAME = 'QVTSURVEYINSERT'; SUSPEND;
    TABLENAME = 'QVTDELSITESURVEY'; SUSPEND;
    ROLES = KEEPERS; NOTE = 'the queues, the rates and the holds';
    TABLENAME = 'QVTINVOICERECEIVEDA'; SUSPEND;
    TABLENAME = 'QVTINCRATEUSE'; SUSPEND;
    TABLENAME = 'QVTVOUCHERPROCESSINSERT'; SUSPEND;
    TABLENAME = 'QVTARPROCESSINSERT'; SUSPEND;
    TABLENAME = 'QVTTOGGLEONHOLD'; SUSPEND;
    TABLENAME = 'QVTINSRATES'; SUSPEND;
    NOTE = 'the AR run books the tax invoice of the job it is billing, or notes that it failed';
    TABLENAME = 'QVTBOOKARTRAN'; SUSPEND;
    TABLENAME = 'QVTSETASIDEARTRAN'; SUSPEND;
    TABLENAME = 'QVTARTRANFAILED'; SUSPEND;
    STATES = 'checked'; NOTE = 'the AP run pays a checked invoice of the batch being processed';
    TABLENAME = 'QVTMARKINVPAID'; SUSPEND;
    TABLENAME = 'QVTMARKINVPAIDLIMITED'; SUSPEND;
    TABLENAME = 'QVTSETTLEAPBATCH'; NOTE = 'the AP run settles the batch being processed'; SUSPEND;
    STATES = 'checked, paid'; NOTE = 'the AP run aborts the job in flight';
    TABLENAME = 'QVTMARKVOUCHERABORTED'; SUSPEND;
    TABLENAME = 'QVTMARKVOUCHERABORTEDLIMITED'; SUSPEND;
    STATES = 'paid, exported'; NOTE = 'the AR run bills and finalises a paid job whose tax invoice it draws';
    TABLENAME = 'QVTINSERTARTRANS'; SUSPEND;
    TABLENAME = 'QVTMARKINVFINAL'; SUSPEND;
    TABLENAME = 'QVTMARKINVFINALLIMITED'; SUSPEND;
    TABLENAME = 'QVTSETTLEARBATCH'; SUSPEND;
    ROLES = ADMINS;
    TABLENAME = 'QVTEXTINGUISHRC'; STATES = 'none'; NOTE = 'a job''s response comments'; SUSPEND;
    TABLENAME = 'QVTDUPLICATEBATCH'; NOTE = 'new dockets for a paid batch''s jobs'; SUSPEND;
    TABLENAME = 'QVTBSEMFINALISE'; STATES = 'open, complete, invoiced';
    NOTE = 'finalises every job that was closed off and is in no batch'; SUSPEND;
END^

-- Whether a line of the list lets this role write this column of a row in this state.
CREATE FUNCTION QVTMAYCHANGE(TABLENAME VARCHAR(63), WRITES VARCHAR(7), ROLENAME VARCHAR(63), STATE VARCHAR(10),
    COLUMNNAME VARCHAR(63)) RETURNS BOOLEAN AS
DECLARE COLUMNS VARCHAR(2000);
BEGIN
    FOR SELECT COLUMNS FROM QVTWHATMAYCHANGE
        WHERE TABLENAME = :TABLENAME AND WRITES = :WRITES
            AND POSITION(', ' || :ROLENAME || ', ' IN ', ' || ROLES || ', ') > 0
            AND (STATES = 'any' OR POSITION(', ' || :STATE || ', ' IN ', ' || STATES || ', ') > 0)
        INTO COLUMNS
    DO
        IF (COLUMNS = 'all'
            OR (COLUMNS STARTING WITH 'all but ' AND POSITION(', ' || :COLUMNNAME || ', ' IN ', ' || SUBSTRING(COLUMNS
                FROM 9) || ', ') = 0)
            OR (COLUMNS NOT STARTING WITH 'all' AND POSITION(', ' || :COLUMNNAME || ', ' IN ', ' || COLUMNS || ', ') > 0))
        THEN
            RETURN TRUE;
    RETURN FALSE;
END^

-- Refuses the first of the columns (each followed by a comma) that the list does not let this write change.
CREATE PROCEDURE QVTMAYCHANGE_HOLD(TABLENAME VARCHAR(63), WRITES VARCHAR(7), JOB BIGINT, CHANGED VARCHAR(8000)) AS
DECLARE STATE VARCHAR(10);
DECLARE COLUMNNAME VARCHAR(63);
DECLARE COMMA INTEGER;
BEGIN
    STATE = COALESCE(QVTJOBSTATE(JOB), 'open');
    WHILE (CHANGED <> '') DO
    BEGIN
        COMMA = POSITION(',' IN CHANGED);
        COLUMNNAME = LEFT(CHANGED, COMMA - 1);
        CHANGED = SUBSTRING(CHANGED FROM COMMA + 1);
        IF (NOT QVTMAYCHANGE(TABLENAME, WRITES, CURRENT_ROLE, STATE, COLUMNNAME)) THEN
            EXCEPTION NOT_TO_CHANGE TABLENAME || '.' || COLUMNNAME || ' may not '
                || TRIM(IIF(WRITES = 'INSERT', 'be given by a new row', 'change'))
                || IIF(JOB IS NULL, '', ' on ' || TRIM(IIF(STATE IN ('open', 'invoiced', 'exported'), 'an', 'a')) || ' '
                    || STATE || ' job') || ' as ' || CURRENT_ROLE;
    END
END^

COMMIT^

-- The triggers: each table of the list gets one before its inserts and one before its updates, at position 100, after
-- every hand-written rule has filled in what it derives, so that the row is judged as it will be stored. USERAUDIT is
-- not in the list: no role writes it, and its own rules hold what the server's sign-on writes there.
EXECUTE BLOCK AS
DECLARE ONINSERT VARCHAR(16000);
DECLARE ONUPDATE VARCHAR(16000);
DECLARE JOB VARCHAR(200);
DECLARE STARTS VARCHAR(200);
BEGIN
    FOR SELECT DISTINCT L.TABLENAME, W.WRITES FROM QVTWHATMAYCHANGE L
        CROSS JOIN (SELECT 'INSERT' WRITES FROM RDB$DATABASE UNION ALL SELECT 'UPDATE' FROM RDB$DATABASE) W
        WHERE L.WRITES <> 'EXECUTE' AS CURSOR T
    DO
    BEGIN
        ONINSERT = '';
        ONUPDATE = '';
        FOR SELECT TRIM(C.RDB$FIELD_NAME) NAME, D.RDB$FIELD_TYPE TYPE,
                TRIM(REPLACE(CAST(COALESCE(C.RDB$DEFAULT_SOURCE, D.RDB$DEFAULT_SOURCE) AS VARCHAR(50)), 'DEFAULT ', ''))
                    FILLING
            FROM RDB$RELATION_FIELDS C JOIN RDB$FIELDS D ON D.RDB$FIELD_NAME = C.RDB$FIELD_SOURCE
            WHERE C.RDB$RELATION_NAME = :T.TABLENAME AND D.RDB$COMPUTED_BLR IS NULL
                AND C.RDB$FIELD_NAME NOT IN ('ID', 'RCDCREATE', 'USERCREATE', 'RCDUPDATE', 'USERUPDATE')
            ORDER BY C.RDB$FIELD_POSITION AS CURSOR F
        DO
        BEGIN
            -- The value a column starts with: its default, or nothing; a text is nothing when empty.
            STARTS = IIF(F.FILLING IS NULL,
                IIF(F.TYPE IN (14, 37, 261), 'COALESCE(NEW.' || F.NAME || ', '''') <> ''''', 'NEW.' || F.NAME || ' IS NOT NULL'),
                IIF(F.FILLING CONTAINING 'CURRENT', 'FALSE', 'NEW.' || F.NAME || ' IS DISTINCT FROM ' || F.FILLING));
            ONINSERT = ONINSERT || ' IF (' || STARTS || ') THEN C = C || ''' || F.NAME || ','';';
            ONUPDATE = ONUPDATE || ' IF (NEW.' || F.NAME || ' IS DISTINCT FROM OLD.' || F.NAME || ') THEN C = C || '''
                || F.NAME || ','';';
        END
        JOB = DECODE(T.TABLENAME, 'QVTJOB', 'ROW.ID',
            'QVTJOBITEMS', 'COALESCE((SELECT FKJOB FROM QVTINVOICE WHERE ID = ROW.FKINVOICE), ROW.FKJOB)',
            'QVTINVOICE', 'ROW.FKJOB', 'QVTARTRAN', 'ROW.FKJOB', 'QVTJOBCOMMENTS', 'ROW.FKJOB',
            'QVTAPPROVALS', 'ROW.FKJOB', 'QVTAUDIT', 'ROW.FKJOB', 'QVTDIARY', 'ROW.FKJOB', 'QVTCONTRACTORRESP', 'ROW.FKJOB',
            'NULL');
        IF (T.WRITES = 'INSERT') THEN
            EXECUTE STATEMENT 'CREATE OR ALTER TRIGGER ' || T.TABLENAME || '_MAY_BI FOR ' || T.TABLENAME
                || ' BEFORE INSERT POSITION 100 AS DECLARE C VARCHAR(8000) = ''''; BEGIN IF (CURRENT_USER = ''SYSDBA'')'
                || ' THEN EXIT;' || ONINSERT || ' IF (C <> '''') THEN EXECUTE PROCEDURE QVTMAYCHANGE_HOLD('''
                || T.TABLENAME || ''', ''INSERT'', ' || IIF(T.TABLENAME = 'QVTJOB', 'NULL', REPLACE(JOB, 'ROW.', 'NEW.'))
                || ', C); END';
        ELSE
            EXECUTE STATEMENT 'CREATE OR ALTER TRIGGER ' || T.TABLENAME || '_MAY_BU FOR ' || T.TABLENAME
                || ' BEFORE UPDATE POSITION 100 AS DECLARE C VARCHAR(8000) = ''''; BEGIN IF (CURRENT_USER = ''SYSDBA'')'
                || ' THEN EXIT;' || ONUPDATE || ' IF (C <> '''') THEN EXECUTE PROCEDURE QVTMAYCHANGE_HOLD('''
                || T.TABLENAME || ''', ''UPDATE'', ' || REPLACE(JOB, 'ROW.', 'OLD.') || ', C); END';
    END
END^

SET TERM ;^
