// A demonstration database built through the stores' own operations: companies with Polish
// names (banks among them), the WIG and WIG20 indices, weekday sessions whose prices move in
// trends with gaps, missing quotations and notes, and corporate events of every kind (issues,
// splits, dividends, shares in circulation, rights entering and leaving the floor, a company
// leaving the floor) and financial statements of every company over its listing
// (db/demo_financials.h). The same options always give the same bytes.
#pragma once

#include <cstdint>
#include <string>

namespace meron {

class FileLayer;

struct DemoOptions {
  int companies = 40;   // 1 .. demoMaxCompanies()
  int sessions = 1500;  // 1 .. demoMaxSessions()
  std::uint64_t seed = 1991;
  FileLayer* files = nullptr;  // what the database is built through; the system's when null
};

// The most companies the company numbers leave room for, and the most sessions: one on every
// weekday but the fixed holidays from 2 January 1995 to the end of the calendar.
int demoMaxCompanies();
int demoMaxSessions();

// Installs the database in `dataDirectory` (which must not hold one yet) and fills it, building
// it beside DANE and renaming it into place once whole (Database::install), then writes the
// sample capture "teletekst-przyklad.txt" beside DANE. An interrupted build leaves nothing that
// stands in the way of the next one. False with `why` on failure, and without touching the
// directory when the options ask for more than the maximum sizes above.
bool buildDemoDatabase(const std::string& dataDirectory, const DemoOptions& options,
                       std::string* why);

}  // namespace meron
