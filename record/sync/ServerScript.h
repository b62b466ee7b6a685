#pragma once

// The text of tools/school-server.sql: makes the school schema and roles.
const char* schoolServerScript();
