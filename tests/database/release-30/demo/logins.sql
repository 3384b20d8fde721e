-- The roles, names and password dates of the six demo logins. Everyone holds MANAGER, to which a session with an
-- expired password falls back.

GRANT OPERATOR TO "0Q0OP1", "0Q0OP2";
GRANT ACCOUNTS TO "0Q0AC1", "0Q0AC2";
GRANT DBADMIN TO "0Q0ADM";
GRANT RDB$ADMIN TO "0Q0ADM";
GRANT MANAGER TO "0Q0OP1", "0Q0OP2", "0Q0AC1", "0Q0AC2", "0Q0ADM", "0Q0MGR";

EXECUTE PROCEDURE REPL_USERS_IU('0Q0OP1', 'Olive', 'Parker', 'olive.parker@example.com', NULL);
EXECUTE PROCEDURE REPL_USERS_IU('0Q0OP2', 'Oscar', 'Pham', 'oscar.pham@example.com', NULL);
EXECUTE PROCEDURE REPL_USERS_IU('0Q0AC1', 'Alice', 'Chen', 'alice.chen@example.com', NULL);
EXECUTE PROCEDURE REPL_USERS_IU('0Q0AC2', 'Arthur', 'Cole', 'arthur.cole@example.com', NULL);
EXECUTE PROCEDURE REPL_USERS_IU('0Q0ADM', 'Ada', 'Moreno', 'ada.moreno@example.com', NULL);
EXECUTE PROCEDURE REPL_USERS_IU('0Q0MGR', 'Morgan', 'Grant', 'morgan.grant@example.com', NULL);

INSERT INTO USERAUDIT (USER_NAME) SELECT USER_NAME FROM REPL_USERS;
COMMIT;
