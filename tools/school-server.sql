-- Pebblecount school server: the learning record of a school on PostgreSQL.
--
-- Run by the server's administrator (a superuser) once per school, and again
-- after an update: it only adds what is missing and replaces the functions.
--   pebblecount-cli school init           (stops at the first failed statement)
--   psql -v ON_ERROR_STOP=1 -d pebblecount -f school-server.sql
--
-- Group roles without login:
--   pebblecount_owner      owns the tables and the functions the computers call;
--   pebblecount_registrar  makes the pupils' and rooms' logins (CREATEROLE), only
--                          through the functions it owns below;
--   pebblecount_pupil      every pupil has a login of its own, a member of it:
--                          pebblecount_pupil_<id> (school.pupils.id), made by
--                          school.import_class with a generated password. A pupil
--                          adds records of its own only, every row checked and
--                          bounded, and lists its own class; it reads no record;
--   pebblecount_room       a room's listing login, pebblecount_room_<name>, made by
--                          school.set_room: lists the names of the classes
--                          school.room_classes gives it, nothing else;
--   pebblecount_teacher    reads everything, keeps the class lists and the rooms
--                          through the functions, may remove records.
-- Role names belong to the whole PostgreSQL cluster: one school per cluster.

-- One transaction: a computer sending records meanwhile sees the server
-- before or after the update, never half of it.
BEGIN;

DO $roles$
DECLARE
    group_role text;
BEGIN
    FOREACH group_role IN ARRAY ARRAY['pebblecount_owner', 'pebblecount_pupil', 'pebblecount_teacher',
                                      'pebblecount_room', 'pebblecount_registrar'] LOOP
        IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = group_role) THEN
            EXECUTE format('CREATE ROLE %I NOLOGIN', group_role);
        END IF;
    END LOOP;
    ALTER ROLE pebblecount_registrar CREATEROLE;
    EXECUTE format('GRANT CREATE, CONNECT ON DATABASE %I TO pebblecount_owner', current_database());
    EXECUTE format('GRANT CONNECT ON DATABASE %I TO pebblecount_pupil, pebblecount_teacher, pebblecount_room',
                   current_database());
    -- No temporary tables for anybody but the administrator: a pupil's could
    -- fill the disk, and temp_file_limit does not count them.
    EXECUTE format('REVOKE TEMPORARY ON DATABASE %I FROM PUBLIC', current_database());
END
$roles$;

-- The registrar gives the logins it makes to the groups, and sets the
-- temporary-file limit no pupil may change (a superuser's parameter).
GRANT pebblecount_pupil, pebblecount_room TO pebblecount_registrar WITH ADMIN OPTION;
GRANT SET ON PARAMETER temp_file_limit TO pebblecount_registrar;

-- Large objects live outside every table and its limits.
REVOKE EXECUTE ON FUNCTION pg_catalog.lo_creat(integer), pg_catalog.lo_create(oid),
    pg_catalog.lo_from_bytea(oid, bytea), pg_catalog.lo_put(oid, bigint, bytea),
    pg_catalog.lowrite(integer, bytea), pg_catalog.lo_import(text), pg_catalog.lo_import(text, oid)
    FROM PUBLIC;

CREATE SCHEMA IF NOT EXISTS school AUTHORIZATION pebblecount_owner;
-- Everything below is made by the owner, so the functions never run with
-- the administrator's rights.
GRANT USAGE, CREATE ON SCHEMA school TO pebblecount_registrar;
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

ALTER TABLE school.pupils ADD COLUMN IF NOT EXISTS picture_password boolean NOT NULL DEFAULT false;

-- The limits every pupil's rows are held to; the administrator may change a
-- value (UPDATE school.settings ...), the next call uses it. Role settings
-- reach a pupil's login at the next import of its class.
CREATE TABLE IF NOT EXISTS school.settings (
    name  text PRIMARY KEY,
    value bigint NOT NULL CHECK (value >= 0),
    about text NOT NULL
);
INSERT INTO school.settings (name, value, about) VALUES
    ('batch_rows', 1000, 'rows in one call of add_sessions or add_items'),
    ('sets_per_day', 150, 'sets one pupil started on one day (UTC)'),
    ('items_per_day', 6000, 'problems of the sets one pupil started on one day'),
    ('rows_received_per_day', 10000, 'sets and problems (later tries included) received from one pupil in a day'),
    ('text_length', 500, 'characters of a problem, of an answer, of all a problem''s given answers together'),
    ('settings_length', 4000, 'characters of a set''s settings'),
    ('given_answers', 20, 'answers one problem may list'),
    ('class_size', 200, 'pupils of one class'),
    ('connection_limit', 2, 'connections one pupil or room login may hold'),
    ('statement_timeout_ms', 30000, 'a pupil''s or room''s statement_timeout'),
    ('idle_in_transaction_ms', 30000, 'a pupil''s or room''s idle_in_transaction_session_timeout'),
    ('temp_file_limit_kb', 65536, 'a pupil''s or room''s temp_file_limit'),
    ('notebook_rule', 0, 'the notebook rule the summaries were counted with')
ON CONFLICT (name) DO NOTHING;

CREATE OR REPLACE FUNCTION school.setting(setting text)
RETURNS bigint LANGUAGE sql STABLE
SET search_path = pg_catalog, pg_temp
AS $$ SELECT value FROM school.settings WHERE name = setting $$;

-- What each pupil sent, per day: the per-day limits count here.
CREATE TABLE IF NOT EXISTS school.pupil_days (
    pupil_id bigint NOT NULL REFERENCES school.pupils (id) ON DELETE CASCADE,
    day      date NOT NULL,
    sets     integer NOT NULL DEFAULT 0, -- sets started that day
    items    integer NOT NULL DEFAULT 0, -- their problems
    received integer NOT NULL DEFAULT 0, -- rows received that day
    PRIMARY KEY (pupil_id, day)
);

-- The classes a room's listing login may list.
CREATE TABLE IF NOT EXISTS school.room_classes (
    role  name NOT NULL,
    class text NOT NULL REFERENCES school.classes (name) ON UPDATE CASCADE ON DELETE CASCADE,
    PRIMARY KEY (role, class)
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

-- How an answer counts for the notebook, as the program's own notebook counts
-- it: a wrong or shown answer is a miss, and so is a right one after other
-- answers (put right later); true for a right answer, NULL for a skipped
-- problem. Without the right answer to compare, answers beyond the first make
-- the miss.
CREATE OR REPLACE FUNCTION school.notebook_right(verdict text, answer text, given jsonb)
RETURNS boolean LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$
    SELECT CASE
        WHEN pg_catalog.lower(verdict) OPERATOR(pg_catalog.=) 'shown' THEN false
        WHEN school.verdict_right(verdict) IS NOT TRUE THEN school.verdict_right(verdict)
        WHEN pg_catalog.jsonb_typeof(given) IS DISTINCT FROM 'array' THEN true
        WHEN answer IS NULL THEN pg_catalog.jsonb_array_length(given) OPERATOR(pg_catalog.<=) 1
        ELSE NOT EXISTS (SELECT 1 FROM pg_catalog.jsonb_array_elements_text(given) AS g(text)
                         WHERE g.text OPERATOR(pg_catalog.<>) answer)
    END
$$;

-- A notebook problem is the module's: the same text in two modules is two.
CREATE OR REPLACE FUNCTION school.notebook_key(module text, problem text)
RETURNS uuid LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$ SELECT CAST(pg_catalog.md5(module OPERATOR(pg_catalog.||) E'\n' OPERATOR(pg_catalog.||) problem) AS uuid) $$;

-- Every answer to a notebook problem, when it was given.
CREATE OR REPLACE VIEW school.notebook_answers AS
SELECT pupil_id, problem_md5, at, correct FROM (
    SELECT s.pupil_id, school.notebook_key(s.module, i.problem) AS problem_md5,
           coalesce(i.answered_at, s.started_at) AS at, school.notebook_right(i.verdict, i.answer, i.given) AS correct
    FROM school.items i JOIN school.sessions s ON s.id = i.session_id
    WHERE s.pupil_id IS NOT NULL AND s.module = ANY (school.notebook_modules())) answers
WHERE correct IS NOT NULL;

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
RETURNS void LANGUAGE plpgsql SECURITY DEFINER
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

-- A content error: the whole batch is refused, the client can tell it from a
-- network failure by the state P0001 and this prefix.
CREATE OR REPLACE FUNCTION school.refuse(reason text)
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, pg_temp
AS $$
BEGIN
    RAISE EXCEPTION 'pebblecount: refused: %', reason USING ERRCODE = 'P0001';
END
$$;

-- The pupil whose login this session is (session_user: SET ROLE does not
-- change it). Any other login may not add records.
CREATE OR REPLACE FUNCTION school.signed_in_pupil()
RETURNS school.pupils LANGUAGE plpgsql STABLE
SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    me school.pupils;
BEGIN
    SELECT p.* INTO me FROM school.pupils p
    WHERE p.id = CAST(substring(session_user FROM '^pebblecount_pupil_([0-9]{1,18})$') AS bigint);
    IF me.id IS NULL OR NOT pg_has_role(session_user, 'pebblecount_pupil', 'MEMBER') THEN
        RAISE EXCEPTION 'pebblecount: % is no pupil''s login', session_user USING ERRCODE = '42501';
    END IF;
    RETURN me;
END
$$;

CREATE OR REPLACE FUNCTION school.module_names()
RETURNS text[] LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$ SELECT ARRAY['column', 'mixed', 'cards', 'mulblocks', 'elimination', 'linkmatch', 'matchstick'] $$;

CREATE OR REPLACE FUNCTION school.check_batch(batch jsonb)
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, pg_temp
AS $$
BEGIN
    IF jsonb_typeof(batch) IS DISTINCT FROM 'array' THEN
        PERFORM school.refuse('a batch is a JSON array of rows');
    ELSIF jsonb_array_length(batch) > school.setting('batch_rows') THEN
        PERFORM school.refuse(format('more than %s rows in one batch', school.setting('batch_rows')));
    ELSIF EXISTS (SELECT 1 FROM jsonb_array_elements(batch) e WHERE jsonb_typeof(e) <> 'object') THEN
        PERFORM school.refuse('a row that is no JSON object');
    END IF;
END
$$;

-- Adds to the pupil's day counts and refuses the batch when a day is over
-- its limit: each_set and each_item for every day in days (one for each set
-- or problem added), rows_received for today.
CREATE OR REPLACE FUNCTION school.count_days(pupil bigint, days date[], each_set integer, each_item integer,
                                             rows_received integer)
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    most record;
BEGIN
    WITH counted AS (
        INSERT INTO school.pupil_days AS d (pupil_id, day, sets, items, received)
        SELECT pupil, day, sum(sets), sum(items), sum(received) FROM (
            SELECT day, each_set AS sets, each_item AS items, 0 AS received FROM unnest(days) AS day
            UNION ALL SELECT CAST(now() AT TIME ZONE 'UTC' AS date), 0, 0, rows_received) added
        GROUP BY day ORDER BY day
        ON CONFLICT (pupil_id, day) DO UPDATE
        SET sets = d.sets + EXCLUDED.sets, items = d.items + EXCLUDED.items, received = d.received + EXCLUDED.received
        RETURNING d.sets, d.items, d.received
    )
    SELECT max(c.sets) AS sets, max(c.items) AS items, max(c.received) AS received INTO most FROM counted c;
    IF most.sets > school.setting('sets_per_day') THEN
        PERFORM school.refuse(format('more than %s sets started on one day', school.setting('sets_per_day')));
    ELSIF most.items > school.setting('items_per_day') THEN
        PERFORM school.refuse(format('more than %s problems of sets started on one day',
                                     school.setting('items_per_day')));
    ELSIF most.received > school.setting('rows_received_per_day') THEN
        PERFORM school.refuse(format('more than %s rows sent today', school.setting('rows_received_per_day')));
    END IF;
END
$$;

-- The shapes add_sessions and add_items read their JSON rows into.
DROP TYPE IF EXISTS school.sent_session CASCADE;
CREATE TYPE school.sent_session AS (
    uuid uuid, class_name text, pupil_name text, profile_uuid uuid, module text, started_at timestamptz,
    ended_at timestamptz, settings text, outcome text, score bigint, level bigint);
DROP TYPE IF EXISTS school.sent_item CASCADE;
CREATE TYPE school.sent_item AS (
    uuid uuid, session_uuid uuid, seq integer, problem text, answer text, given jsonb, verdict text,
    shown boolean, seconds double precision, answered_at timestamptz);

-- The first reason a row is refused for, or NULL for a good row.
CREATE OR REPLACE FUNCTION school.session_fault(s school.sent_session)
RETURNS text LANGUAGE sql STABLE
SET search_path = pg_catalog, pg_temp
AS $$
    SELECT CASE
        WHEN s.uuid IS NULL THEN 'a set without its uuid'
        WHEN s.module IS NULL OR NOT s.module = ANY (school.module_names()) THEN
            format('unknown module %s', quote_nullable(left(s.module, 40)))
        WHEN s.started_at IS NULL OR NOT isfinite(s.started_at) OR s.started_at < '2020-01-01'
             OR s.started_at > now() + interval '1 day' THEN 'a set''s start time'
        WHEN s.ended_at IS NOT NULL AND (NOT isfinite(s.ended_at) OR s.ended_at < s.started_at) THEN
            'a set''s end time'
        WHEN s.outcome IS NOT NULL
             AND NOT s.outcome = ANY (ARRAY['finished', 'ended', 'left', 'won', 'lost', 'played', 'interrupted']) THEN
            format('unknown outcome %s', quote_literal(left(s.outcome, 40)))
        WHEN char_length(s.settings) > school.setting('settings_length') THEN 'a set''s settings too long'
        WHEN abs(s.score) > 1000000000 OR s.level < 0 OR s.level > 100000 THEN 'a score or level out of range'
    END
$$;

CREATE OR REPLACE FUNCTION school.item_fault(i school.sent_item, started timestamptz)
RETURNS text LANGUAGE sql STABLE
SET search_path = pg_catalog, pg_temp
AS $$
    SELECT CASE
        WHEN i.uuid IS NULL THEN 'a problem without its uuid'
        WHEN i.seq < 0 OR i.seq > 100000 THEN 'a problem''s number out of range'
        WHEN char_length(i.problem) > school.setting('text_length')
             OR char_length(i.answer) > school.setting('text_length') THEN 'a problem or answer too long'
        WHEN i.given IS NOT NULL AND jsonb_typeof(i.given) <> 'array' THEN 'given answers that are no list'
        WHEN jsonb_array_length(i.given) > school.setting('given_answers') THEN 'too many given answers'
        WHEN char_length(CAST(i.given AS text)) > school.setting('text_length') THEN 'given answers too long'
        WHEN EXISTS (SELECT 1 FROM jsonb_array_elements(i.given) g
                     WHERE jsonb_typeof(g) NOT IN ('string', 'number')
                        OR char_length(g #>> '{}') > school.setting('text_length')) THEN 'a given answer'
        WHEN i.verdict IS NULL OR NOT i.verdict = ANY (ARRAY['right', 'wrong', 'shown', 'skipped', 'correct', 'incorrect',
                                                             'solved', 'unsolved']) THEN
            format('unknown verdict %s', quote_nullable(left(i.verdict, 40)))
        WHEN i.seconds IS NOT NULL AND NOT (i.seconds >= 0 AND i.seconds <= 43200) THEN 'a problem''s time'
        WHEN i.answered_at IS NOT NULL
             AND (NOT isfinite(i.answered_at) OR i.answered_at < started - interval '1 hour'
                  OR i.answered_at > now() + interval '1 day') THEN 'an answer''s time'
    END
$$;

-- Adds the signed-in pupil's sessions: a JSON array of objects with the keys
-- of the columns. Each names the pupil's own class and name, or the whole
-- batch is refused. A session already on the server is left as it is, so
-- sending again never makes a second copy; a set longer than 12 hours (a
-- computer left on) is kept without its end, so without time. Returns how
-- many were new.
CREATE OR REPLACE FUNCTION school.add_sessions(batch jsonb)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    me school.pupils := school.signed_in_pupil();
    my_class text;
    sent school.sent_session[];
    fault text;
    added integer;
    days date[];
BEGIN
    PERFORM school.check_batch(batch);
    BEGIN
        sent := ARRAY(SELECT r FROM jsonb_populate_recordset(NULL::school.sent_session, batch) r);
    EXCEPTION WHEN data_exception THEN
        PERFORM school.refuse('a set that cannot be read: ' || SQLERRM);
    END;
    SELECT name INTO my_class FROM school.classes WHERE id = me.class_id;
    IF EXISTS (SELECT 1 FROM unnest(sent) s
               WHERE s.class_name IS DISTINCT FROM my_class OR s.pupil_name IS DISTINCT FROM me.name) THEN
        RAISE EXCEPTION 'pebblecount: a set of another pupil than %', me.name USING ERRCODE = '42501';
    END IF;
    SELECT f INTO fault FROM unnest(sent) s, school.session_fault(s) f WHERE f IS NOT NULL LIMIT 1;
    IF fault IS NOT NULL THEN
        PERFORM school.refuse(fault);
    END IF;

    WITH new_sessions AS (
        INSERT INTO school.sessions (uuid, pupil_id, class_name, pupil_name, profile_uuid, module,
                                     started_at, ended_at, settings, outcome, score, level)
        SELECT s.uuid, me.id, my_class, me.name, s.profile_uuid, s.module, s.started_at,
               CASE WHEN s.ended_at <= s.started_at + interval '12 hours' THEN s.ended_at END,
               s.settings, s.outcome, s.score, s.level
        FROM unnest(sent) s
        ON CONFLICT (uuid) DO NOTHING
        RETURNING started_at
    )
    SELECT count(*), array_agg(CAST(started_at AT TIME ZONE 'UTC' AS date)) INTO added, days FROM new_sessions;
    IF added > 0 THEN
        PERFORM school.count_days(me.id, days, 1, 0, added);
    END IF;
    RETURN added;
END
$$;

-- Adds the signed-in pupil's items, each naming its session by the session's
-- uuid; the session must have been sent before (state 23503 otherwise, so the
-- computer sends it again) and be the pupil's own. An item already on the
-- server in the same session is a later try at its problem: its answers,
-- verdict and time are replaced, and the report's summaries with them (an
-- item sent again unchanged changes nothing). Returns how many were new or
-- replaced.
CREATE OR REPLACE FUNCTION school.add_items(batch jsonb)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    me school.pupils := school.signed_in_pupil();
    sent school.sent_item[];
    missing integer;
    foreign_sessions integer;
    fault text;
    added integer;
    days date[];
    stale_pupils bigint[];
    replaced_pupils bigint[];
    replaced_problems uuid[];
BEGIN
    PERFORM school.check_batch(batch);
    BEGIN
        sent := ARRAY(SELECT r FROM jsonb_populate_recordset(NULL::school.sent_item, batch) r);
    EXCEPTION WHEN data_exception THEN
        PERFORM school.refuse('a problem that cannot be read: ' || SQLERRM);
    END;
    SELECT count(*) FILTER (WHERE s.id IS NULL), count(*) FILTER (WHERE s.pupil_id IS DISTINCT FROM me.id)
    INTO missing, foreign_sessions
    FROM (SELECT DISTINCT i.session_uuid FROM unnest(sent) i) i
    LEFT JOIN school.sessions s ON s.uuid = i.session_uuid;
    IF missing > 0 THEN
        RAISE EXCEPTION 'items sent before their session' USING ERRCODE = 'foreign_key_violation';
    ELSIF foreign_sessions > 0 THEN
        RAISE EXCEPTION 'pebblecount: problems of another pupil than %', me.name USING ERRCODE = '42501';
    END IF;
    SELECT f INTO fault
    FROM unnest(sent) i JOIN school.sessions s ON s.uuid = i.session_uuid, school.item_fault(i, s.started_at) f
    WHERE f IS NOT NULL LIMIT 1;
    IF fault IS NOT NULL THEN
        PERFORM school.refuse(fault);
    END IF;

    -- The items about to be replaced leave the summaries first; their
    -- notebook rows are counted again below.
    WITH old AS (
        SELECT o.session_id, coalesce(o.kind, '') AS kind, o.first_try, o.problem, s.pupil_id, s.module
        FROM (SELECT DISTINCT i.uuid, i.session_uuid FROM unnest(sent) i) i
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
    SELECT array_agg(pupil_id), array_agg(school.notebook_key(module, problem))
    INTO replaced_pupils, replaced_problems
    FROM old WHERE pupil_id IS NOT NULL AND module = ANY (school.notebook_modules());

    -- Summary rows in key order, so two computers adding to the same rows
    -- wait for each other instead of deadlocking.
    WITH new_items AS (
        INSERT INTO school.items AS o (uuid, session_id, seq, problem, answer, given, verdict, shown, seconds,
                                       answered_at)
        SELECT DISTINCT ON (i.uuid) i.uuid, s.id, coalesce(i.seq, 0), coalesce(i.problem, ''), i.answer,
               coalesce(i.given, '[]'), i.verdict, coalesce(i.shown, false), i.seconds, i.answered_at
        FROM unnest(sent) i
        JOIN school.sessions s ON s.uuid = i.session_uuid
        ON CONFLICT (uuid) DO UPDATE
        SET given = EXCLUDED.given, verdict = EXCLUDED.verdict, shown = EXCLUDED.shown, seconds = EXCLUDED.seconds,
            answered_at = EXCLUDED.answered_at
        WHERE o.session_id = EXCLUDED.session_id
        RETURNING session_id, problem, answer, given, verdict, answered_at, first_try, kind, xmax = 0 AS inserted
    ), answers AS (
        INSERT INTO school.set_answers AS a (session_id, kind, judged, judged_right)
        SELECT session_id, coalesce(kind, ''), count(first_try), count(*) FILTER (WHERE first_try)
        FROM new_items GROUP BY 1, 2 ORDER BY 1, 2
        ON CONFLICT (session_id, kind) DO UPDATE
        SET judged = a.judged + EXCLUDED.judged, judged_right = a.judged_right + EXCLUDED.judged_right
    ), new_answers AS (
        SELECT s.pupil_id, school.notebook_key(s.module, i.problem) AS problem_md5,
               coalesce(i.answered_at, s.started_at) AS at, school.notebook_right(i.verdict, i.answer, i.given) AS correct
        FROM new_items i JOIN school.sessions s ON s.id = i.session_id
        WHERE s.pupil_id IS NOT NULL AND s.module = ANY (school.notebook_modules())
    ), notes AS (
        INSERT INTO school.notebook_problems AS n (pupil_id, problem_md5, last_wrong, first_right, last_right)
        SELECT pupil_id, problem_md5, last_wrong,
               min(at) FILTER (WHERE correct AND at > coalesce(last_wrong, '-infinity')),
               max(at) FILTER (WHERE correct AND at > coalesce(last_wrong, '-infinity'))
        FROM (SELECT a.*, max(at) FILTER (WHERE NOT correct) OVER (PARTITION BY pupil_id, problem_md5) AS last_wrong
              FROM new_answers a WHERE correct IS NOT NULL) batch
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
    SELECT (SELECT count(*) FROM new_items), (SELECT array_agg(DISTINCT pupil_id) FROM notes WHERE stale),
           (SELECT array_agg(CAST(s.started_at AT TIME ZONE 'UTC' AS date))
            FROM new_items i JOIN school.sessions s ON s.id = i.session_id WHERE i.inserted)
    INTO added, stale_pupils, days;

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
    IF added > 0 THEN
        PERFORM school.count_days(me.id, days, 0, 1, added);
    END IF;
    RETURN added;
END
$$;

-- May this login list the class? Its own class for a pupil, the room's
-- classes for a room, every class for a teacher.
CREATE OR REPLACE FUNCTION school.may_list(class_name text)
RETURNS boolean LANGUAGE sql STABLE
SET search_path = pg_catalog, pg_temp
AS $$
    SELECT CASE
        WHEN pg_has_role(session_user, 'pebblecount_teacher', 'MEMBER') THEN true
        WHEN pg_has_role(session_user, 'pebblecount_room', 'MEMBER') THEN
            EXISTS (SELECT 1 FROM school.room_classes r WHERE r.role = session_user AND r.class = class_name)
        WHEN pg_has_role(session_user, 'pebblecount_pupil', 'MEMBER') THEN
            EXISTS (SELECT 1 FROM school.pupils p JOIN school.classes c ON c.id = p.class_id
                    WHERE c.name = class_name
                      AND p.id = CAST(substring(session_user FROM '^pebblecount_pupil_([0-9]{1,18})$') AS bigint))
        ELSE false
    END
$$;

-- The class names this login may list, for choosing a pupil at the computer.
CREATE OR REPLACE FUNCTION school.class_names()
RETURNS SETOF text LANGUAGE sql STABLE SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$ SELECT name FROM school.classes WHERE school.may_list(name) ORDER BY name $$;

-- The pupils' names of one class this login may list.
CREATE OR REPLACE FUNCTION school.pupil_names(class text)
RETURNS SETOF text LANGUAGE sql STABLE SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
    SELECT p.name FROM school.pupils p JOIN school.classes c ON c.id = p.class_id
    WHERE c.name = class AND school.may_list(class) ORDER BY p.name
$$;

-- The same with each pupil's login and whether its password is three
-- pictures, for the computer's sign-in.
CREATE OR REPLACE FUNCTION school.pupil_logins(class text)
RETURNS TABLE (name text, login name, picture_password boolean) LANGUAGE sql STABLE SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
    SELECT p.name, CAST('pebblecount_pupil_' || p.id AS name), p.picture_password
    FROM school.pupils p JOIN school.classes c ON c.id = p.class_id
    WHERE c.name = class AND school.may_list(class) ORDER BY p.name
$$;

-- Counts the notebook again for the given pupils (their history came back).
CREATE OR REPLACE FUNCTION school.recount_notebook(pupils bigint[])
RETURNS void LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
BEGIN
    DELETE FROM school.notebook_problems WHERE pupil_id = ANY (pupils);
    INSERT INTO school.notebook_problems (pupil_id, problem_md5, last_wrong, first_right, last_right)
    SELECT pupil_id, problem_md5, last_wrong, first_right, last_right FROM school.notebook_recount
    WHERE pupil_id = ANY (pupils) ORDER BY 1, 2;
END
$$;

-- Gives sessions that lost their pupil (a class deleted by hand and loaded
-- again) back to the pupil of the same class and name.
CREATE OR REPLACE FUNCTION school.relink_history(class_id bigint)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    found bigint[];
BEGIN
    WITH relinked AS (
        UPDATE school.sessions s SET pupil_id = p.id
        FROM school.pupils p JOIN school.classes c ON c.id = p.class_id
        WHERE p.class_id = relink_history.class_id AND s.pupil_id IS NULL
          AND s.class_name = c.name AND s.pupil_name = p.name
        RETURNING p.id
    )
    SELECT array_agg(DISTINCT id) INTO found FROM relinked;
    IF found IS NOT NULL THEN
        PERFORM school.recount_notebook(found);
    END IF;
END
$$;

RESET ROLE;
-- The logins: made, reset and given their limits by the registrar, only here.
GRANT USAGE, CREATE ON SCHEMA school TO pebblecount_registrar;
GRANT SELECT, INSERT ON school.classes, school.pupils TO pebblecount_registrar;
GRANT UPDATE (picture_password) ON school.pupils TO pebblecount_registrar;
GRANT SELECT ON school.settings TO pebblecount_registrar;
GRANT SELECT, INSERT, DELETE ON school.room_classes TO pebblecount_registrar;
SET ROLE pebblecount_registrar;

-- A password: ten letters and digits that cannot be mistaken for each other,
-- or three different pictures of nine for a child who cannot type yet
-- ("apple-cat-sun": the keys the computer shows the pictures by).
CREATE OR REPLACE FUNCTION school.new_password(pictures boolean)
RETURNS text LANGUAGE plpgsql VOLATILE
SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    bytes bytea := sha256(uuid_send(gen_random_uuid()) || uuid_send(gen_random_uuid()));
    letters constant text := 'abcdefghjkmnpqrstuvwxyz23456789';
    keys constant text[] := ARRAY['apple', 'cat', 'sun', 'fish', 'star', 'tree', 'car', 'ball', 'flower'];
    chosen text[] := '{}';
    password text := '';
BEGIN
    IF pictures THEN
        FOR n IN 0..31 LOOP
            IF NOT keys[1 + get_byte(bytes, n) % 9] = ANY (chosen) THEN
                chosen := chosen || keys[1 + get_byte(bytes, n) % 9];
            END IF;
            EXIT WHEN cardinality(chosen) = 3;
        END LOOP;
        RETURN array_to_string(chosen, '-');
    END IF;
    FOR n IN 0..9 LOOP
        password := password || substr(letters, 1 + get_byte(bytes, n) % length(letters), 1);
    END LOOP;
    RETURN password;
END
$$;

-- Makes the login (a member of member_of) or keeps it, sets its password
-- when one is given, and its limits always: a login that changed its own
-- settings gets the school's back.
CREATE OR REPLACE FUNCTION school.make_login(login name, member_of name, password text)
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, pg_temp
AS $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = login) THEN
        EXECUTE format('CREATE ROLE %I LOGIN IN ROLE %I', login, member_of);
    ELSIF NOT pg_has_role(login, member_of, 'MEMBER') THEN
        PERFORM school.refuse(format('a role %s that is no %s exists already', login, member_of));
    END IF;
    IF password IS NOT NULL THEN
        EXECUTE format('ALTER ROLE %I LOGIN PASSWORD %L', login, password);
    END IF;
    EXECUTE format('ALTER ROLE %I CONNECTION LIMIT %s', login, school.setting('connection_limit'));
    EXECUTE format('ALTER ROLE %I RESET ALL', login);
    EXECUTE format('ALTER ROLE %I SET statement_timeout = %L', login, school.setting('statement_timeout_ms') || 'ms');
    EXECUTE format('ALTER ROLE %I SET idle_in_transaction_session_timeout = %L', login,
                   school.setting('idle_in_transaction_ms') || 'ms');
    EXECUTE format('ALTER ROLE %I SET temp_file_limit = %L', login, school.setting('temp_file_limit_kb') || 'kB');
END
$$;

CREATE OR REPLACE FUNCTION school.name_fault(name text)
RETURNS boolean LANGUAGE sql IMMUTABLE
SET search_path = pg_catalog, pg_temp
AS $$ SELECT name IS NULL OR btrim(name) = '' OR char_length(name) > 200 OR name ~ '[[:cntrl:]]' $$;

-- Loads a class list: the class when new, and its pupils not listed yet,
-- each with a login of its own and a new password (returned here, once: the
-- server keeps only its hash). Pupils already listed keep their login and
-- password unless new_passwords; a pupil of the same class and name is the
-- same pupil, so loading a list again keeps everybody's history. All or
-- nothing. pictures: picture passwords for new pupils (and for all with
-- new_passwords); pictured tells whose password is one.
CREATE OR REPLACE FUNCTION school.import_class(class text, names text[], pictures boolean DEFAULT false,
                                               new_passwords boolean DEFAULT false)
RETURNS TABLE (pupil_id bigint, pupil text, login name, password text, added boolean, pictured boolean)
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
#variable_conflict use_column
DECLARE
    the_class bigint;
BEGIN
    IF school.name_fault(import_class.class) THEN
        PERFORM school.refuse('a class name is 1 to 200 characters without control characters');
    ELSIF coalesce(cardinality(names), 0) = 0 THEN
        PERFORM school.refuse('a class list without names');
    ELSIF EXISTS (SELECT 1 FROM unnest(names) n WHERE school.name_fault(n)) THEN
        PERFORM school.refuse('a pupil''s name is 1 to 200 characters without control characters');
    ELSIF (SELECT count(DISTINCT n) FROM unnest(names) n) <> cardinality(names) THEN
        PERFORM school.refuse('the same name twice in one list');
    END IF;
    -- Two teachers loading one class wait for each other.
    PERFORM pg_advisory_xact_lock(hashtext('pebblecount class ' || import_class.class));
    INSERT INTO school.classes (name) VALUES (import_class.class) ON CONFLICT (name) DO NOTHING;
    SELECT c.id INTO the_class FROM school.classes c WHERE c.name = import_class.class;
    IF (SELECT count(*) FROM (SELECT p.name FROM school.pupils p WHERE p.class_id = the_class
                              UNION SELECT unnest(names)) everybody) > school.setting('class_size') THEN
        PERFORM school.refuse(format('more than %s pupils in one class', school.setting('class_size')));
    END IF;
    FOR i IN 1..cardinality(names) LOOP
        pupil := names[i];
        pupil_id := NULL;
        INSERT INTO school.pupils (class_id, name, picture_password) VALUES (the_class, pupil, pictures)
        ON CONFLICT (class_id, name) DO NOTHING RETURNING id INTO pupil_id;
        added := pupil_id IS NOT NULL;
        pictured := pictures;
        IF NOT added THEN
            SELECT p.id, p.picture_password INTO pupil_id, pictured FROM school.pupils p
            WHERE p.class_id = the_class AND p.name = pupil;
        END IF;
        login := CAST('pebblecount_pupil_' || pupil_id AS name);
        password := NULL;
        IF added OR new_passwords OR NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = login) THEN
            IF new_passwords THEN
                UPDATE school.pupils p SET picture_password = pictures WHERE p.id = pupil_id;
                pictured := pictures;
            END IF;
            password := school.new_password(pictured);
        END IF;
        PERFORM school.make_login(login, 'pebblecount_pupil', password);
        RETURN NEXT;
    END LOOP;
    PERFORM school.relink_history(the_class);
END
$$;

-- A new password for one pupil, who forgot it or changed it.
CREATE OR REPLACE FUNCTION school.reset_password(class text, pupil text)
RETURNS text LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    found school.pupils;
    password text;
BEGIN
    SELECT p.* INTO found FROM school.pupils p JOIN school.classes c ON c.id = p.class_id
    WHERE c.name = reset_password.class AND p.name = reset_password.pupil;
    IF found.id IS NULL THEN
        PERFORM school.refuse(format('no pupil %s in class %s', reset_password.pupil, reset_password.class));
    END IF;
    password := school.new_password(found.picture_password);
    PERFORM school.make_login(CAST('pebblecount_pupil_' || found.id AS name), 'pebblecount_pupil', password);
    RETURN password;
END
$$;

-- A room's listing login pebblecount_room_<room> and the classes it may
-- list. Returns its password when it is new or new_password, else NULL.
-- password: this one instead of a new one (the one in the computers' ini,
-- back after the login changed its own).
CREATE OR REPLACE FUNCTION school.set_room(room text, classes text[], new_password boolean DEFAULT false,
                                           password text DEFAULT NULL)
RETURNS text LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    login name := CAST('pebblecount_room_' || room AS name);
BEGIN
    IF room !~ '^[a-z0-9_]{1,40}$' THEN
        PERFORM school.refuse('a room''s name is 1 to 40 of a-z, 0-9 and _');
    END IF;
    IF EXISTS (SELECT 1 FROM unnest(classes) n WHERE NOT EXISTS (SELECT 1 FROM school.classes c WHERE c.name = n)) THEN
        PERFORM school.refuse('a class that is not on the server');
    END IF;
    IF char_length(password) NOT BETWEEN 12 AND 200 THEN
        PERFORM school.refuse('a room''s password is 12 to 200 characters');
    ELSIF password IS NULL AND (new_password OR NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = login)) THEN
        password := school.new_password(false) || school.new_password(false);
    END IF;
    PERFORM school.make_login(login, 'pebblecount_room', password);
    DELETE FROM school.room_classes r WHERE r.role = login;
    INSERT INTO school.room_classes (role, class) SELECT DISTINCT login, n FROM unnest(classes) n;
    RETURN password;
END
$$;

RESET ROLE;

-- Nobody but the roles named here gets anything.
REVOKE ALL ON SCHEMA school FROM PUBLIC;
REVOKE ALL ON ALL TABLES IN SCHEMA school FROM PUBLIC;
REVOKE ALL ON ALL FUNCTIONS IN SCHEMA school FROM PUBLIC;
ALTER DEFAULT PRIVILEGES FOR ROLE pebblecount_owner IN SCHEMA school REVOKE EXECUTE ON FUNCTIONS FROM PUBLIC;
ALTER DEFAULT PRIVILEGES FOR ROLE pebblecount_registrar IN SCHEMA school REVOKE EXECUTE ON FUNCTIONS FROM PUBLIC;

GRANT USAGE ON SCHEMA school TO pebblecount_pupil, pebblecount_room, pebblecount_teacher;
GRANT EXECUTE ON FUNCTION school.add_sessions(jsonb), school.add_items(jsonb) TO pebblecount_pupil;
GRANT EXECUTE ON FUNCTION school.class_names(), school.pupil_names(text), school.pupil_logins(text)
    TO pebblecount_pupil, pebblecount_room, pebblecount_teacher;
REVOKE ALL ON ALL TABLES IN SCHEMA school FROM pebblecount_pupil, pebblecount_room;
GRANT EXECUTE ON FUNCTION school.setting(text), school.refuse(text), school.relink_history(bigint)
    TO pebblecount_registrar;

-- The teacher reads everything, keeps the lists through the functions and
-- may remove a set (its problems and summaries go with it; after removing
-- problems alone, school.rebuild_summaries() counts again).
GRANT SELECT ON ALL TABLES IN SCHEMA school TO pebblecount_teacher;
REVOKE INSERT, UPDATE, DELETE ON school.classes, school.pupils FROM pebblecount_teacher;
GRANT DELETE ON school.sessions, school.items TO pebblecount_teacher;
GRANT EXECUTE ON FUNCTION school.import_class(text, text[], boolean, boolean), school.reset_password(text, text),
    school.set_room(text, text[], boolean, text), school.rebuild_summaries(), school.problem_kind(text),
    school.verdict_right(text), school.first_try_right(text, jsonb), school.notebook_right(text, text, jsonb),
    school.notebook_key(text, text), school.setting(text)
    TO pebblecount_teacher;

-- A login shared by a whole room (the old set-up) adds and lists nothing any
-- more: it leaves the pupils' group.
DO $shared$
DECLARE
    shared name;
BEGIN
    FOR shared IN SELECT r.rolname FROM pg_auth_members m JOIN pg_roles g ON g.oid = m.roleid
                  JOIN pg_roles r ON r.oid = m.member
                  WHERE g.rolname = 'pebblecount_pupil' AND r.rolname !~ '^pebblecount_pupil_[0-9]{1,18}$'
                    AND r.rolname <> 'pebblecount_registrar' LOOP
        EXECUTE format('REVOKE pebblecount_pupil FROM %I', shared);
        RAISE WARNING 'the shared login % left pebblecount_pupil: every pupil has a login of its own now', shared;
    END LOOP;
END
$shared$;

-- A server made before the summaries holds items but no summary, one made
-- before first tries counted holds summaries of final verdicts, and one of an
-- older notebook rule its notebook rows: count them once.
SET ROLE pebblecount_owner;
DO $backfill$
BEGIN
    IF (NOT EXISTS (SELECT 1 FROM school.set_answers) AND EXISTS (SELECT 1 FROM school.items))
       OR current_setting('pebblecount.recount', true) = 'on' OR school.setting('notebook_rule') < 1 THEN
        PERFORM school.rebuild_summaries();
        UPDATE school.settings SET value = 1 WHERE name = 'notebook_rule';
    END IF;
END
$backfill$;
RESET ROLE;

COMMIT;
