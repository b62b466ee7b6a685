-- Children, their practice sets and games, and every problem asked in them.
-- Each row carries a uuid made when it was recorded and a synced_at mark that
-- stays NULL until a school server has acknowledged the row.
CREATE TABLE profiles (
    id         INTEGER PRIMARY KEY,
    uuid       TEXT NOT NULL UNIQUE,
    name       TEXT NOT NULL,
    created_at TEXT NOT NULL,
    synced_at  TEXT
);

CREATE TABLE sessions (
    id         INTEGER PRIMARY KEY,
    uuid       TEXT NOT NULL UNIQUE,
    profile_id INTEGER NOT NULL REFERENCES profiles(id) ON DELETE CASCADE,
    module     TEXT NOT NULL,
    started_at TEXT NOT NULL,
    ended_at   TEXT,
    settings   TEXT NOT NULL DEFAULT '',
    outcome    TEXT,
    score      INTEGER,
    level      INTEGER,
    synced_at  TEXT
);
CREATE INDEX sessions_by_profile ON sessions(profile_id, started_at);

CREATE TABLE items (
    id          INTEGER PRIMARY KEY,
    uuid        TEXT NOT NULL UNIQUE,
    session_id  INTEGER NOT NULL REFERENCES sessions(id) ON DELETE CASCADE,
    seq         INTEGER NOT NULL,
    problem     TEXT NOT NULL,
    answer      TEXT NOT NULL DEFAULT '',
    given       TEXT NOT NULL DEFAULT '[]',
    verdict     TEXT NOT NULL,
    shown       INTEGER NOT NULL DEFAULT 0,
    seconds     REAL,
    answered_at TEXT NOT NULL,
    synced_at   TEXT
);
CREATE INDEX items_by_session ON items(session_id, seq);
