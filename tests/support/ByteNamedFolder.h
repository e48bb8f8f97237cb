// A temporary folder for files whose names are bytes that are not UTF-8, which QTemporaryDir can
// neither make nor remove (Qt's file names lose such bytes).
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

class ByteNamedFolder {
public:
    ByteNamedFolder() = default;
    ~ByteNamedFolder();
    ByteNamedFolder(const ByteNamedFolder &) = delete;
    ByteNamedFolder &operator=(const ByteNamedFolder &) = delete;

    bool isValid() const { return dir_.isValid(); }
    QString path() const { return dir_.path(); }
    // Writes `content` into the file `name` (bytes, '/' for a folder below) and gives its path as the
    // program holds it (platform/FileNameBytes.h); empty when it cannot.
    QString write(const QByteArray &name, const QByteArray &content = QByteArray());
    // Copies the file at `source` there; as write().
    QString copy(const QString &source, const QByteArray &name);

private:
    QTemporaryDir dir_;
};

// QProcess hands arguments over through Qt's encoding, which loses bytes that are not UTF-8: starts
// `program` with `arguments` and then `bytes` through a shell, which makes them from octal escapes
// in the process's environment.
void startWithBytes(QProcess &process, const QString &program, const QStringList &arguments, const QByteArray &bytes);
