-- Builds the database from the seed: sqlite3 <file> ".read build.sql" (run in this folder).
.bail on
BEGIN;
.read schema.sql
.import --csv --skip 1 sc.csv SC
.import --csv --skip 1 n81.csv N81
COMMIT;
