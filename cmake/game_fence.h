// Force-included ahead of every game source (the top CMakeLists.txt adds it): game code talks to
// engine/, never to the libraries under it. Each line poisons names that the headers of one library
// declare and that neither our code nor the standard library uses, so including any of them from a
// game file fails to compile, naming the poisoned word. The engine headers a game file includes never
// use these names (the fence.* tests compile them all behind this header).
#pragma once

// SDL2, SDL2_ttf, SDL2_mixer, SDL2_image: every function is declared SDLCALL.
#pragma GCC poison SDLCALL SDL_Init
// Box2D: every class is exported through B2_API.
#pragma GCC poison B2_API b2World
// SQLite.
#pragma GCC poison SQLITE_VERSION sqlite3_open
// pugixml.
#pragma GCC poison pugi PUGIXML_VERSION
// libcurl: every function is declared CURL_EXTERN.
#pragma GCC poison CURL_EXTERN curl_easy_init LIBCURL_VERSION_NUM
// nlohmann-json.
#pragma GCC poison nlohmann NLOHMANN_JSON_VERSION_MAJOR
