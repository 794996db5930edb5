#pragma once

// The file system the store's connections use: SQLite's default, except that a
// write-ahead log that already exists is opened without the create flag. SQLite syncs the
// directory after the first commit of every connection that opened its log for creating;
// the log's directory entry was made durable by the connection that created it, so for an
// existing log that second sync per commit is skipped. Registered on first use.
const char* databaseVfsName();
