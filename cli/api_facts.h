#pragma once
// What namecli's JSON answers read beyond the engine (service/api/name_api.h): the three talents
// and the 81-number texts of data/data.dll, the source lines of the query service's poem
// database. Each is opened on first use; a missing one leaves its part out of the answers.
#include <filesystem>

#include "service/api/name_api.h"

namespace nw::cli {

const api::Facts& ApiFacts();

// The poem database: NW_POEM_DB, else query-service.db beside the program, else the installed one.
std::filesystem::path PoemDbPath();

}  // namespace nw::cli
