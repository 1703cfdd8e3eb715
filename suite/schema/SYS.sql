-- Data dictionary of the embedded engine: database users and roles. Passwords are kept
-- only as salted hashes (libsodium's crypto_pwhash_str format); never the password.
CREATE TABLE SYS.DBA_USERS (
    USERNAME      VARCHAR2(128) NOT NULL PRIMARY KEY,
    USER_ID       NUMBER(10) NOT NULL UNIQUE,
    PASSWORD_HASH VARCHAR2(255) NOT NULL,
    CREATED       DATE NOT NULL
);

CREATE SEQUENCE SYS.USER_ID_SEQ START WITH 100;

-- A role without PASSWORD_HASH is enabled without a password.
CREATE TABLE SYS.DBA_ROLES (
    ROLE          VARCHAR2(128) NOT NULL PRIMARY KEY,
    PASSWORD_HASH VARCHAR2(255)
);

CREATE VIEW ALL_USERS AS SELECT USERNAME, USER_ID, CREATED FROM SYS.DBA_USERS;
