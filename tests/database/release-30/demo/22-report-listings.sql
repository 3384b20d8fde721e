-- What the job listings and audit reports need besides finished work: jobs waiting for the client's approval or the
-- contractor's estimate, follow-ups, wildcard allocations, project jobs with their dockets, and audits.

-- Attended jobs wait for an approval or an estimate, some with a quote requested.
UPDATE QVTJOB SET JOBSTATUS = IIF(MOD(ID / 10, 2) = 0, 'A', 'E'), QUOTEREQ = IIF(MOD(ID / 10, 3) = 0, 'Y', NULL)
WHERE ID BETWEEN 410000 AND 410999;

INSERT INTO QVTJOBCOMMENTS (FKJOB, FKCONTRACTOR, FKTYPE, CODE, COMMENT, RCDCREATE, USERCREATE)
SELECT ID, FKCONTRACTOR, 1, 'JF', 'Rang the contractor, approval expected,' || F_CRLF() || 'call back tomorrow.',
    CALLDATE + 1, 'OP1'
FROM QVTJOB WHERE ID BETWEEN 410000 AND 410999;
INSERT INTO QVTJOBCOMMENTS (FKJOB, FKCONTRACTOR, FKTYPE, CODE, COMMENT, RCDCREATE, USERCREATE)
SELECT ID, FKCONTRACTOR, 1, 'IF', 'Invoice asked for, not received yet.', CALLDATE + 2, 'AC1'
FROM QVTJOB WHERE ID BETWEEN 410000 AND 410999 AND MOD(ID / 10, 2) = 1;

-- Some jobs of the finished work went to a contractor off the panel.
INSERT INTO QVTJOBCOMMENTS (FKJOB, FKCONTRACTOR, FKTYPE, CODE, COMMENT, RCDCREATE, USERCREATE)
SELECT ID, FKCONTRACTOR, 1, 'WILD', 'Panel contractors unavailable, wildcard allocated.', COMMDATE, COMMOPR
FROM QVTJOB WHERE MOD(ID, 350) = 0 AND ID < 403000;

-- Project jobs: a docket of every eighth finished job is another finished job of the same site.
UPDATE QVTJOB SET FKJOB = ID - 80 WHERE MOD(ID, 640) = 80 AND ID < 403000;

COMMIT;
