#pragma once
#include <filesystem>

// The content folder a run reads when --content names none, found from the
// program's own place so that the working folder does not matter: the one
// beside the program (a build tree links it there), else the installed one
// (<prefix>/bin/snowfront reads <prefix>/share/snowfront/content). With
// neither there, the installed one, which main then reports missing.
std::filesystem::path defaultContentFolder();
