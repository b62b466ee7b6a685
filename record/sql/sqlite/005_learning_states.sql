-- What the answers say about each fact and skill of a child: one memory
-- state per item (a basic fact such as "mul:6x7", or a skill's key), kept
-- up to date with every answer and rebuilt from the items when this step
-- runs. Days are the child's local calendar days (YYYY-MM-DD).
CREATE TABLE item_states (
    profile_id  INTEGER NOT NULL REFERENCES profiles(id) ON DELETE CASCADE,
    item        TEXT NOT NULL,
    difficulty  REAL NOT NULL,
    stability   REAL NOT NULL,
    last_day    TEXT NOT NULL,
    due_day     TEXT NOT NULL,
    reps        INTEGER NOT NULL,
    lapses      INTEGER NOT NULL,
    last_rating INTEGER NOT NULL,
    PRIMARY KEY (profile_id, item)
);

-- A child's school grade (1-6) and term (1 the first, 2 the second), each
-- change kept with its time so the answers are always read for the grade
-- the child was in when giving them.
CREATE TABLE profile_grades (
    profile_id INTEGER NOT NULL REFERENCES profiles(id) ON DELETE CASCADE,
    grade      INTEGER NOT NULL CHECK (grade BETWEEN 1 AND 6),
    term       INTEGER NOT NULL CHECK (term BETWEEN 1 AND 2),
    set_at     TEXT NOT NULL,
    PRIMARY KEY (profile_id, set_at)
)
