-- The kinds of column that the tables share.

CREATE DOMAIN D_KEY AS BIGINT NOT NULL;
CREATE DOMAIN D_LINK AS BIGINT;
CREATE DOMAIN D_MONEY AS NUMERIC(18,2);
CREATE DOMAIN D_MEMO AS BLOB SUB_TYPE TEXT;
CREATE DOMAIN D_OPERATOR AS VARCHAR(32);
CREATE DOMAIN D_PHONE AS VARCHAR(25);
CREATE DOMAIN D_EMAIL AS VARCHAR(50);

-- 'Y' or 'N'; readers take NULL as 'N'.
CREATE DOMAIN D_FLAG AS VARCHAR(1) DEFAULT 'N';

-- 'Y', 'N', or NULL while nobody has decided.
CREATE DOMAIN D_VERDICT AS VARCHAR(1);

-- 'I' an internal debtor, who gets no tax invoice; 'E' an external one.
CREATE DOMAIN D_DEBTORTYPE AS VARCHAR(1);

-- The names of people, firms, sites, portfolios and contracts, which lists sort as people read them: by the letters
-- first, then by their accents, then by case, so that "Émile" stands among the E's and "de Vries" beside "De Vries".
-- Two names are still equal only when they are the same to the letter.
CREATE DOMAIN D_NAME50 AS VARCHAR(50) COLLATE EN_UK;
CREATE DOMAIN D_NAME100 AS VARCHAR(100) COLLATE EN_UK;
CREATE DOMAIN D_NAME101 AS VARCHAR(101) COLLATE EN_UK;
CREATE DOMAIN D_NAME204 AS VARCHAR(204) COLLATE EN_UK;
