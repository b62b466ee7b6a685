-- Problems and answers as a person writes them. The rows a module once
-- stored in a code of its own are rewritten by that module's converter
-- (registerStoredTextConverter), in this step's transaction.
SELECT 1;
