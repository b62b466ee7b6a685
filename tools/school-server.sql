-- Pebblecount school server: the learning record of a computer room on PostgreSQL.
--
-- Run once per school database by an administrator (again after an update: it
-- only adds what is missing and replaces the functions):
--   psql -d pebblecount -f school-server.sql
-- or: pebblecount-cli school init
--
-- It makes three group roles without login:
--   pebblecount_owner    owns the tables and the functions below;
--   pebblecount_pupil    may only call the functions that add records and list
--                        classes and pupils; it cannot read, change or delete a
--                        record, not even with hand-written SQL;
--   pebblecount_teacher  reads everything and keeps the class lists.
-- Logins are made by the administrator, for example:
--   CREATE ROLE computer_room LOGIN PASSWORD '...' IN ROLE pebblecount_pupil;
--   CREATE ROLE teacher_wang LOGIN PASSWORD '...' IN ROLE pebblecount_teacher;

-- One transaction: a computer sending records meanwhile sees the server
-- before or after the update, never half of it.
BEGIN;

DO $roles$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'pebblecount_owner') THEN
        CREATE ROLE pebblecount_owner NOLOGIN;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'pebblecount_pupil') THEN
        CREATE ROLE pebblecount_pupil NOLOGIN;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'pebblecount_teacher') THEN
        CREATE ROLE pebblecount_teacher NOLOGIN;
    END IF;
    EXECUTE format('GRANT CREATE, CONNECT ON DATABASE %I TO pebblecount_owner', current_database());
    EXECUTE format('GRANT CONNECT ON DATABASE %I TO pebblecount_pupil, pebblecount_teacher', current_database());
END
$roles$;

CREATE SCHEMA IF NOT EXISTS school AUTHORIZATION pebblecount_owner;
-- Everything below is made by the owner, so the functions never run with
-- the administrator's rights.
SET ROLE pebblecount_owner;

CREATE TABLE IF NOT EXISTS school.classes (
    id         bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    name       text NOT NULL UNIQUE CHECK (name <> ''),
    created_at timestamptz NOT NULL DEFAULT now()
);

CREATE TABLE IF NOT EXISTS school.pupils (
    id         bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    class_id   bigint NOT NULL REFERENCES school.classes (id) ON DELETE CASCADE,
    name       text NOT NULL CHECK (name <> ''),
    created_at timestamptz NOT NULL DEFAULT now(),
    UNIQUE (class_id, name)
);

-- The kind of a problem for the teacher: its operations ("+", "×÷", ...),
-- NULL when it has none (a puzzle, a card deal). Plain SQL without settings,
-- so the planner inlines it.
CREATE OR REPLACE FUNCTION school.problem_kind(problem text)
RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$
    SELECT NULLIF(pg_catalog.concat(
        CASE WHEN problem OPERATOR(pg_catalog.~) '\+' THEN '+' END,
        CASE WHEN problem OPERATOR(pg_catalog.~) '[-−]' THEN '−' END,
        CASE WHEN problem OPERATOR(pg_catalog.~) '[×*]' THEN '×' END,
        CASE WHEN problem OPERATOR(pg_catalog.~) '[÷/]' THEN '÷' END), '')
$$;

-- True for an answer judged right, false for one judged wrong, NULL for an
-- answer shown or skipped.
CREATE OR REPLACE FUNCTION school.verdict_right(verdict text)
RETURNS boolean LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$
    SELECT CASE pg_catalog.lower(verdict)
        WHEN 'right' THEN true WHEN 'correct' THEN true WHEN 'solved' THEN true WHEN '1' THEN true
        WHEN 'wrong' THEN false WHEN 'incorrect' THEN false WHEN 'unsolved' THEN false WHEN '0' THEN false
    END
$$;

-- True for an answer right at the first try (its given answers hold at most
-- that one), false for any other answer, a shown one included; NULL for a
-- problem skipped. Accuracy in the report is this.
CREATE OR REPLACE FUNCTION school.first_try_right(verdict text, given jsonb)
RETURNS boolean LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$
    SELECT CASE
        WHEN pg_catalog.lower(verdict) OPERATOR(pg_catalog.=) 'shown' THEN false
        WHEN school.verdict_right(verdict) THEN
            CASE WHEN pg_catalog.jsonb_typeof(given) OPERATOR(pg_catalog.=) 'array'
                 THEN pg_catalog.jsonb_array_length(given) OPERATOR(pg_catalog.<=) 1 ELSE true END
        ELSE school.verdict_right(verdict)
    END
$$;

-- A session keeps the class and pupil names it was sent with, so a record
-- never depends on the list still holding that pupil.
CREATE TABLE IF NOT EXISTS school.sessions (
    id           bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    uuid         uuid NOT NULL UNIQUE,
    pupil_id     bigint REFERENCES school.pupils (id) ON DELETE SET NULL,
    class_name   text NOT NULL,
    pupil_name   text NOT NULL,
    profile_uuid uuid,
    module       text NOT NULL,
    started_at   timestamptz NOT NULL,
    ended_at     timestamptz,
    settings     text,
    outcome      text,
    score        bigint,
    level        bigint,
    received_at  timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX IF NOT EXISTS sessions_pupil_started ON school.sessions (pupil_id, started_at);

CREATE TABLE IF NOT EXISTS school.items (
    id          bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    uuid        uuid NOT NULL UNIQUE,
    session_id  bigint NOT NULL REFERENCES school.sessions (id) ON DELETE CASCADE,
    seq         integer NOT NULL,
    problem     text NOT NULL,
    answer      text,
    given       jsonb NOT NULL DEFAULT '[]',
    verdict     text,
    shown       boolean NOT NULL DEFAULT false,
    seconds     double precision,
    answered_at timestamptz,
    received_at timestamptz NOT NULL DEFAULT now(),
    -- Worked out once on arrival, so the class report only counts.
    correct     boolean GENERATED ALWAYS AS (school.verdict_right(verdict)) STORED,
    kind        text GENERATED ALWAYS AS (school.problem_kind(problem)) STORED,
    first_try   boolean GENERATED ALWAYS AS (school.first_try_right(verdict, given)) STORED
);
CREATE INDEX IF NOT EXISTS items_session ON school.items (session_id) INCLUDE (verdict);

-- A server made before first tries counted: the column, and the summaries
-- counted again at the end of the script.
DO $first_try$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_catalog.pg_attribute
                   WHERE attrelid = 'school.items'::regclass AND attname = 'first_try' AND NOT attisdropped) THEN
        ALTER TABLE school.items
            ADD COLUMN first_try boolean GENERATED ALWAYS AS (school.first_try_right(verdict, given)) STORED;
        PERFORM pg_catalog.set_config('pebblecount.recount', 'on', true);
    END IF;
END
$first_try$;

-- The class report sums these instead of the items; add_items keeps them in
-- the transaction that adds (or replaces) the items.

-- Answers per set and kind of problem ('' for a problem without one).
CREATE TABLE IF NOT EXISTS school.set_answers (
    session_id   bigint NOT NULL REFERENCES school.sessions (id) ON DELETE CASCADE,
    kind         text NOT NULL,
    judged       integer NOT NULL, -- problems answered (not skipped)
    judged_right integer NOT NULL, -- of them right at the first try
    PRIMARY KEY (session_id, kind)
);

-- Per pupil and problem of the notebook's modules: its last wrong answer and
-- the first and last right answers after it. The problem waits in the
-- notebook while it has a wrong answer and its right answers since fall on
-- fewer than two days. A late wrong answer that falls between right answers
-- already counted marks the row stale; add_items then counts it again from
-- the items. The problem's md5 keeps the key small whatever its length.
CREATE TABLE IF NOT EXISTS school.notebook_problems (
    pupil_id    bigint NOT NULL REFERENCES school.pupils (id) ON DELETE CASCADE,
    problem_md5 uuid NOT NULL,
    last_wrong  timestamptz,
    first_right timestamptz,
    last_right  timestamptz,
    stale       boolean NOT NULL DEFAULT false,
    PRIMARY KEY (pupil_id, problem_md5)
);

-- The modules whose wrong problems go into the notebook.
CREATE OR REPLACE FUNCTION school.notebook_modules()
RETURNS text[] LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$ SELECT ARRAY['mixed', 'column'] $$;

-- Every answer to a notebook problem, when it was given; right only at the
-- first try (put right later, it is still a miss).
CREATE OR REPLACE VIEW school.notebook_answers AS
SELECT s.pupil_id, CAST(pg_catalog.md5(i.problem) AS uuid) AS problem_md5,
       coalesce(i.answered_at, s.started_at) AS at, i.first_try AS correct
FROM school.items i JOIN school.sessions s ON s.id = i.session_id
WHERE s.pupil_id IS NOT NULL AND i.first_try IS NOT NULL
  AND s.module = ANY (school.notebook_modules());

-- The notebook rows counted from scratch from every answer.
CREATE OR REPLACE VIEW school.notebook_recount AS
SELECT pupil_id, problem_md5, last_wrong,
       min(at) FILTER (WHERE correct AND at > coalesce(last_wrong, '-infinity')) AS first_right,
       max(at) FILTER (WHERE correct AND at > coalesce(last_wrong, '-infinity')) AS last_right
FROM (SELECT a.*, max(at) FILTER (WHERE NOT correct) OVER (PARTITION BY pupil_id, problem_md5) AS last_wrong
      FROM school.notebook_answers a) answers
GROUP BY pupil_id, problem_md5, last_wrong;

-- Of the right answers first..last after a wrong answer at `wrong`: true when
-- all of them still come after the last wrong answer `latest`, false when none
-- does, NULL when some do and some not (the row must be counted again).
CREATE OR REPLACE FUNCTION school.rights_stay(wrong timestamptz, first timestamptz, last timestamptz,
                                              latest timestamptz)
RETURNS boolean LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$
    SELECT CASE WHEN wrong IS NOT DISTINCT FROM latest OR first > latest THEN true
                WHEN last IS NULL OR last <= latest THEN false END
$$;

-- Counts both summaries again from the items: once when they are first made
-- on a server that already holds records, and after records were deleted by
-- hand. Items are not added meanwhile.
CREATE OR REPLACE FUNCTION school.rebuild_summaries()
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, pg_temp
AS $$
BEGIN
    LOCK TABLE school.items IN SHARE MODE;
    DELETE FROM school.set_answers;
    DELETE FROM school.notebook_problems;
    INSERT INTO school.set_answers (session_id, kind, judged, judged_right)
    SELECT session_id, coalesce(kind, ''), count(first_try), count(*) FILTER (WHERE first_try)
    FROM school.items GROUP BY 1, 2;
    INSERT INTO school.notebook_problems (pupil_id, problem_md5, last_wrong, first_right, last_right)
    SELECT pupil_id, problem_md5, last_wrong, first_right, last_right FROM school.notebook_recount;
END
$$;

-- Adds sessions sent by a computer: a JSON array of objects with the keys of
-- the columns. A session already on the server is left as it is, so sending
-- again never makes a second copy. Returns how many were new.
CREATE OR REPLACE FUNCTION school.add_sessions(batch jsonb)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    added integer;
BEGIN
    INSERT INTO school.sessions (uuid, pupil_id, class_name, pupil_name, profile_uuid, module,
                                 started_at, ended_at, settings, outcome, score, level)
    SELECT s.uuid, p.id, coalesce(s.class_name, ''), coalesce(s.pupil_name, ''), s.profile_uuid, coalesce(s.module, ''),
           coalesce(s.started_at, s.ended_at, now()), s.ended_at, s.settings, s.outcome, s.score, s.level
    FROM jsonb_to_recordset(batch) AS s(uuid uuid, class_name text, pupil_name text, profile_uuid uuid,
                                       module text, started_at timestamptz, ended_at timestamptz,
                                       settings text, outcome text, score bigint, level bigint)
    LEFT JOIN school.classes c ON c.name = s.class_name
    LEFT JOIN school.pupils p ON p.class_id = c.id AND p.name = s.pupil_name
    ON CONFLICT (uuid) DO NOTHING;
    GET DIAGNOSTICS added = ROW_COUNT;
    RETURN added;
END
$$;

-- Adds items, each naming its session by the session's uuid; the session must
-- have been sent before. An item already on the server in the same session is
-- a later try at its problem: its answers, verdict and time are replaced, and
-- the report's summaries with them (an item sent again unchanged changes
-- nothing). Returns how many were new or replaced.
CREATE OR REPLACE FUNCTION school.add_items(batch jsonb)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    added integer;
    expected integer := jsonb_array_length(batch);
    known integer;
    stale_pupils bigint[];
    replaced_pupils bigint[];
    replaced_problems uuid[];
BEGIN
    SELECT count(*) INTO known
    FROM jsonb_to_recordset(batch) AS i(session_uuid uuid)
    JOIN school.sessions s ON s.uuid = i.session_uuid;
    IF known <> expected THEN
        RAISE EXCEPTION 'items sent before their session' USING ERRCODE = 'foreign_key_violation';
    END IF;

    -- The items about to be replaced leave the summaries first; their
    -- notebook rows are counted again below.
    WITH old AS (
        SELECT o.session_id, coalesce(o.kind, '') AS kind, o.first_try, o.problem, s.pupil_id, s.module
        FROM (SELECT DISTINCT i.uuid, i.session_uuid
              FROM jsonb_to_recordset(batch) AS i(uuid uuid, session_uuid uuid)) i
        JOIN school.sessions s ON s.uuid = i.session_uuid
        JOIN school.items o ON o.uuid = i.uuid AND o.session_id = s.id
        ORDER BY 1, 2 FOR UPDATE OF o
    ), taken AS (
        UPDATE school.set_answers a
        SET judged = a.judged - o.judged, judged_right = a.judged_right - o.judged_right
        FROM (SELECT session_id, kind, count(first_try) AS judged, count(*) FILTER (WHERE first_try) AS judged_right
              FROM old GROUP BY 1, 2) o
        WHERE a.session_id = o.session_id AND a.kind = o.kind
    )
    SELECT array_agg(pupil_id), array_agg(CAST(md5(problem) AS uuid))
    INTO replaced_pupils, replaced_problems
    FROM old WHERE pupil_id IS NOT NULL AND module = ANY (school.notebook_modules());

    -- Summary rows in key order, so two computers adding to the same rows
    -- wait for each other instead of deadlocking.
    WITH new_items AS (
        INSERT INTO school.items AS o (uuid, session_id, seq, problem, answer, given, verdict, shown, seconds,
                                       answered_at)
        SELECT DISTINCT ON (i.uuid) i.uuid, s.id, coalesce(i.seq, 0), coalesce(i.problem, ''), i.answer,
               coalesce(i.given, '[]'), i.verdict, coalesce(i.shown, false), i.seconds, i.answered_at
        FROM jsonb_to_recordset(batch) AS i(uuid uuid, session_uuid uuid, seq integer, problem text,
                                           answer text, given jsonb, verdict text, shown boolean,
                                           seconds double precision, answered_at timestamptz)
        JOIN school.sessions s ON s.uuid = i.session_uuid
        ON CONFLICT (uuid) DO UPDATE
        SET given = EXCLUDED.given, verdict = EXCLUDED.verdict, shown = EXCLUDED.shown, seconds = EXCLUDED.seconds,
            answered_at = EXCLUDED.answered_at
        WHERE o.session_id = EXCLUDED.session_id
        RETURNING session_id, problem, answered_at, first_try, kind
    ), answers AS (
        INSERT INTO school.set_answers AS a (session_id, kind, judged, judged_right)
        SELECT session_id, coalesce(kind, ''), count(first_try), count(*) FILTER (WHERE first_try)
        FROM new_items GROUP BY 1, 2 ORDER BY 1, 2
        ON CONFLICT (session_id, kind) DO UPDATE
        SET judged = a.judged + EXCLUDED.judged, judged_right = a.judged_right + EXCLUDED.judged_right
    ), new_answers AS (
        SELECT s.pupil_id, CAST(md5(i.problem) AS uuid) AS problem_md5,
               coalesce(i.answered_at, s.started_at) AS at, i.first_try AS correct
        FROM new_items i JOIN school.sessions s ON s.id = i.session_id
        WHERE s.pupil_id IS NOT NULL AND i.first_try IS NOT NULL AND s.module = ANY (school.notebook_modules())
    ), notes AS (
        INSERT INTO school.notebook_problems AS n (pupil_id, problem_md5, last_wrong, first_right, last_right)
        SELECT pupil_id, problem_md5, last_wrong,
               min(at) FILTER (WHERE correct AND at > coalesce(last_wrong, '-infinity')),
               max(at) FILTER (WHERE correct AND at > coalesce(last_wrong, '-infinity'))
        FROM (SELECT a.*, max(at) FILTER (WHERE NOT correct) OVER (PARTITION BY pupil_id, problem_md5) AS last_wrong
              FROM new_answers a) batch
        GROUP BY pupil_id, problem_md5, last_wrong ORDER BY 1, 2
        ON CONFLICT (pupil_id, problem_md5) DO UPDATE
        SET (last_wrong, first_right, last_right, stale) = (
            SELECT latest,
                   least(CASE WHEN kept THEN n.first_right END, CASE WHEN came THEN EXCLUDED.first_right END),
                   greatest(CASE WHEN kept THEN n.last_right END, CASE WHEN came THEN EXCLUDED.last_right END),
                   kept IS NULL OR came IS NULL
            FROM (SELECT greatest(n.last_wrong, EXCLUDED.last_wrong)) AS w(latest),
                 LATERAL (SELECT school.rights_stay(n.last_wrong, n.first_right, n.last_right, latest),
                                 school.rights_stay(EXCLUDED.last_wrong, EXCLUDED.first_right, EXCLUDED.last_right,
                                                    latest)) AS r(kept, came))
        RETURNING pupil_id, stale
    )
    SELECT (SELECT count(*) FROM new_items), (SELECT array_agg(DISTINCT pupil_id) FROM notes WHERE stale)
    INTO added, stale_pupils;

    IF stale_pupils IS NOT NULL THEN
        UPDATE school.notebook_problems n
        SET last_wrong = r.last_wrong, first_right = r.first_right, last_right = r.last_right, stale = false
        FROM (SELECT * FROM school.notebook_recount WHERE pupil_id = ANY (stale_pupils)) r
        WHERE n.stale AND n.pupil_id = ANY (stale_pupils) AND r.pupil_id = n.pupil_id AND r.problem_md5 = n.problem_md5;
    END IF;
    -- A replaced answer cannot be taken out of a notebook row: its rows are
    -- counted again from the items.
    IF replaced_pupils IS NOT NULL THEN
        DELETE FROM school.notebook_problems n
        USING unnest(replaced_pupils, replaced_problems) AS k(pupil_id, problem_md5)
        WHERE n.pupil_id = k.pupil_id AND n.problem_md5 = k.problem_md5;
        INSERT INTO school.notebook_problems (pupil_id, problem_md5, last_wrong, first_right, last_right)
        SELECT r.pupil_id, r.problem_md5, r.last_wrong, r.first_right, r.last_right
        FROM school.notebook_recount r
        JOIN (SELECT DISTINCT * FROM unnest(replaced_pupils, replaced_problems)) AS k(pupil_id, problem_md5)
          ON r.pupil_id = k.pupil_id AND r.problem_md5 = k.problem_md5
        WHERE r.pupil_id = ANY (replaced_pupils)
        ORDER BY 1, 2;
    END IF;
    RETURN added;
END
$$;

-- The class names, for choosing a pupil at the computer.
CREATE OR REPLACE FUNCTION school.class_names()
RETURNS SETOF text LANGUAGE sql STABLE SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$ SELECT name FROM school.classes ORDER BY name $$;

-- The pupils' names of one class.
CREATE OR REPLACE FUNCTION school.pupil_names(class text)
RETURNS SETOF text LANGUAGE sql STABLE SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
    SELECT p.name FROM school.pupils p JOIN school.classes c ON c.id = p.class_id
    WHERE c.name = class ORDER BY p.name
$$;

RESET ROLE;

-- Nobody but the roles named here gets anything.
REVOKE ALL ON SCHEMA school FROM PUBLIC;
REVOKE ALL ON ALL TABLES IN SCHEMA school FROM PUBLIC;
REVOKE ALL ON ALL FUNCTIONS IN SCHEMA school FROM PUBLIC;
ALTER DEFAULT PRIVILEGES FOR ROLE pebblecount_owner IN SCHEMA school REVOKE EXECUTE ON FUNCTIONS FROM PUBLIC;

GRANT USAGE ON SCHEMA school TO pebblecount_pupil, pebblecount_teacher;
GRANT EXECUTE ON FUNCTION school.add_sessions(jsonb), school.add_items(jsonb),
                          school.class_names(), school.pupil_names(text)
    TO pebblecount_pupil;
REVOKE ALL ON ALL TABLES IN SCHEMA school FROM pebblecount_pupil;

GRANT SELECT ON ALL TABLES IN SCHEMA school TO pebblecount_teacher;
GRANT INSERT, UPDATE, DELETE ON school.classes, school.pupils TO pebblecount_teacher;
GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA school TO pebblecount_teacher;

-- A server made before the summaries holds items but no summary, and one made
-- before first tries counted holds summaries of final verdicts: count them
-- once.
SET ROLE pebblecount_owner;
DO $backfill$
BEGIN
    IF (NOT EXISTS (SELECT 1 FROM school.set_answers) AND EXISTS (SELECT 1 FROM school.items))
       OR current_setting('pebblecount.recount', true) = 'on' THEN
        PERFORM school.rebuild_summaries();
    END IF;
END
$backfill$;
RESET ROLE;

COMMIT;
