#include "QtPrompts.h"

#include "platform/DialogFilter.h"

#include <QApplication>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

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

// A title bar's text, in window pixels: Qt's own decoration on Wayland draws it at 14 px; window
// managers draw it bold.
constexpr int TitlePixelSize = 14;
// Beside the title on each side, in window pixels: decorations centre it and cut it where it meets
// their buttons (Qt's three on Wayland take 80 px at the right) or the window's icon.
constexpr int TitleBarButtonsWidth = 84;

// A box as wide as its text would show the program's name in its title cut: it is made wide enough
// for the whole title, which reads better than a shortened name.
void makeRoomForTitle(QMessageBox &box)
{
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    if (!grid)
        return;
    QFont font = box.font();
    font.setBold(true);
    font.setPixelSize(std::max(TitlePixelSize, QFontMetrics(box.font()).height()));
    const QMargins margins = grid->contentsMargins();
    const int width = QFontMetrics(font).horizontalAdvance(box.windowTitle()) + 2 * TitleBarButtonsWidth
                      - margins.left() - margins.right();
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

QMessageBox::StandardButton showBox(QMessageBox::Icon icon, const QString &text,
                                    QMessageBox::StandardButtons buttons = QMessageBox::Ok)
{
    QMessageBox box(icon, QApplication::applicationDisplayName(), text, buttons, owner());
    makeRoomForTitle(box);
    return QMessageBox::StandardButton(box.exec());
}

} // namespace

void QtPrompts::Information(const QString &text)
{
    showBox(QMessageBox::Information, text);
}

void QtPrompts::Error(const QString &text)
{
    showBox(QMessageBox::Critical, text);
}

void QtPrompts::Warning(const QString &text)
{
    showBox(QMessageBox::Warning, text);
}

bool QtPrompts::Confirm(const QString &text)
{
    return showBox(QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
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
