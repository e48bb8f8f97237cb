// File names as the system has them: bytes, mostly UTF-8. A name that is not valid UTF-8 (Latin-1
// from an old archive, camera card or share) travels through the program's QStrings without loss:
// each byte outside a valid sequence becomes the lone surrogate U+DC80 + byte, which valid UTF-8
// never decodes to, so the bytes come back exactly. Qt's own QFile::encodeName and decodeName
// lose such bytes; a path the program hands on or reads back goes through these instead.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The name of the bytes `bytes`.
QString pathFromBytes(const QByteArray &bytes);
// The bytes of a name that pathFromBytes made, or of any other text (as UTF-8).
QByteArray pathBytes(const QString &path);
// The name as a person reads it: each byte that is not UTF-8 shown as "\xe9".
QString readablePath(const QString &path);

// As QFileInfo's absoluteFilePath() and isFile(), which go through Qt's encoding and lose the bytes.
QString absolutePath(const QString &path);
bool isRegularFile(const QString &path);

// Why a file chosen through Qt (a file dialog, a drop) cannot be taken.
inline constexpr char NotUtf8Refusal[] = "the name of this file is not valid UTF-8; rename it";

// The absolute `path` of an existing file as it is, or the file Qt meant by it: a dialog or a drop
// lists a name that is not UTF-8 with its bytes lost (each becomes U+FFFD), and the folder's one
// entry that reads so is the file. Nothing where the lost bytes fit no entry or several: the file
// cannot be told. A path with no lost bytes is given back as it is, existing or not.
std::optional<QString> pathOfChosenFile(const QString &path);
