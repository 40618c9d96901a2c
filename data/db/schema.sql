-- Tables of the program's local database (data/data.dll). Texts are stored as UTF-8;
-- the program reads columns by position, so the column order matters.

-- The three talents: one row per combination of 天才, 人才 and 地才.
CREATE TABLE SC (
  title       TEXT PRIMARY KEY,  -- the three elements written together, e.g. 木火土
  label       TEXT NOT NULL,
  luck        TEXT NOT NULL CHECK (luck IN ('吉', '平', '凶')),
  explanation TEXT NOT NULL      -- line breaks written as <BR>
);

-- The 81 numbers: one row per number.
CREATE TABLE N81 (
  num        INTEGER PRIMARY KEY CHECK (num BETWEEN 1 AND 81),
  phrase     TEXT NOT NULL,  -- 数理
  luck       TEXT NOT NULL,  -- as the five-grid luck lists class the number; empty where they do not
  foundation TEXT NOT NULL,  -- 基业
  meaning    TEXT NOT NULL   -- 含意
);

-- Favourite names; the key fills itself.
CREATE TABLE mz (
  id   INTEGER PRIMARY KEY AUTOINCREMENT,
  name TEXT
);

-- The schema version: raised whenever a table above changes, so that an installed program
-- merges the user's favourites into the newer database instead of keeping the old one.
PRAGMA user_version = 1;
