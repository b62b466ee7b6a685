-- Each child's own practice settings: a module's block as 001.cfg keeps it,
-- so a child finds his or her set whoever practised last.
CREATE TABLE profile_settings (
    profile_id INTEGER NOT NULL REFERENCES profiles(id) ON DELETE CASCADE,
    module     INTEGER NOT NULL,
    block      BLOB NOT NULL,
    saved_at   TEXT NOT NULL,
    PRIMARY KEY (profile_id, module)
);

-- Children removed from this record: another copy of the program that still
-- shows one must not bring the child back with its next set.
CREATE TABLE removed_profiles (
    uuid       TEXT PRIMARY KEY,
    removed_at TEXT NOT NULL
);

-- The problem's own number in its set (the practices' list); 0 where a game
-- has none. seq stays the order in which problems were first judged.
ALTER TABLE items ADD COLUMN number INTEGER NOT NULL DEFAULT 0;
