#include "QtPrompts.h"

#include "platform/DialogFilter.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

#include <algorithm>

namespace {

// The window a prompt belongs to, which the window system keeps it with: the modal window, which
// alone takes input while it is open; else the window the user works in; else, while another
// program has the focus, the program's own main window (the one top-level window that belongs to
// no other).
QWidget *owner()
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    // A window just closed may still be taken for the active one.
    if (QWidget *active = QApplication::activeWindow(); active && active->isVisible())
        return active->window();
    const QWidgetList windows = QApplication::topLevelWidgets();
    const auto main = std::find_if(windows.begin(), windows.end(), [](const QWidget *window) {
        return window->isVisible() && !window->parentWidget() && window->windowType() == Qt::Window;
    });
    return main == windows.end() ? nullptr : *main;
}

} // namespace

void QtPrompts::Information(const QString &text)
{
    QMessageBox::information(owner(), QApplication::applicationDisplayName(), text);
}

void QtPrompts::Error(const QString &text)
{
    QMessageBox::critical(owner(), QApplication::applicationDisplayName(), text);
}

void QtPrompts::Warning(const QString &text)
{
    QMessageBox::warning(owner(), QApplication::applicationDisplayName(), text);
}

bool QtPrompts::Confirm(const QString &text)
{
    return QMessageBox::question(owner(), QApplication::applicationDisplayName(), text,
                                 QMessageBox::Yes | QMessageBox::No)
           == QMessageBox::Yes;
}

QStringList QtPrompts::OpenFiles(const QString &title, const QString &filter)
{
    return QFileDialog::getOpenFileNames(owner(), title, QString(), QtNameFilters(filter).join(QStringLiteral(";;")));
}

Prompts::SaveAnswer QtPrompts::SaveFile(const QString &title, const QString &filter, int filterIndex)
{
    QFileDialog dialog(owner(), title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    const QStringList filters = QtNameFilters(filter);
    dialog.setNameFilters(filters);
    if (filterIndex >= 1 && filterIndex <= filters.size())
        dialog.selectNameFilter(filters.at(filterIndex - 1));
    SaveAnswer answer;
    answer.filterIndex = filterIndex;
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return answer;
    answer.path = dialog.selectedFiles().constFirst();
    const qsizetype chosen = filters.indexOf(dialog.selectedNameFilter());
    if (chosen >= 0)
        answer.filterIndex = int(chosen) + 1;
    return answer;
}

QString QtPrompts::ChooseFolder(const QString &caption, const QString &startFolder)
{
    return QFileDialog::getExistingDirectory(owner(), caption, startFolder, QFileDialog::ShowDirsOnly);
}
