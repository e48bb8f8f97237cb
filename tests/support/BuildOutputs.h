#pragma once

#include <QString>

// Where the build under test puts what the suites run and read. The paths live in one file made
// per build folder (BuildOutputs.cpp.in), not in the suites' own code, which is then alike in every
// build folder and compiled once for the normal and the AddressSanitizer pass.
namespace BuildOutputs {
QString buildFolder();
// The application folder: the programs, the engine, the INI files and the cursors.
QString appFolder();
QString program();
QString cli();
QString engine();
// The scripted stand-in engines of tests/fakeengine.
QString fakeEngineFolder();
// The engine suites' media, unless POCKETREEL_TEST_MEDIA_DIR names another folder.
QString engineMediaFolder();
}
