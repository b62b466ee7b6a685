-- The wrong-problem notebook: a missed problem waits here until it has been
-- answered right on two different days (right_day is the local day of the
-- first right answer since the last miss). The last profile used is kept in
-- meta so the program starts with the same child.
CREATE TABLE notebook (
    id            INTEGER PRIMARY KEY,
    profile_id    INTEGER NOT NULL REFERENCES profiles(id) ON DELETE CASCADE,
    module        TEXT NOT NULL,
    problem       TEXT NOT NULL,
    answer        TEXT NOT NULL,
    wrong_answers TEXT NOT NULL DEFAULT '[]',
    missed_at     TEXT NOT NULL,
    right_day     TEXT,
    learnt_at     TEXT,
    UNIQUE (profile_id, module, problem)
);
CREATE INDEX notebook_waiting ON notebook(profile_id, module, learnt_at, missed_at);

CREATE TABLE meta (
    key   TEXT PRIMARY KEY,
    value TEXT NOT NULL
);
