/*
 * Builds and runs the skinned modal options dialog, which edits encoding profiles and the default
 * audio and subtitle languages. The constructor lays out the Output, Input and hidden System
 * pages, then hands the profile widgets to a ProfileControls object; ProfileFiles, given this
 * window, reads and writes them through the ProfileWindow accessors. FormCreate fills both
 * language lists and loads the options once, and every program-requested show reloads them, opens
 * the Output tab and reloads formats and profiles. languages_ keeps the positions as stored, and
 * only a successful save on OK replaces them.
 */
#include "optionform/TOptionForm.h"

#include "core/AppGlobals.h"
#include "core/profiles/Languages.h"
#include "platform/IniFile.h"
#include "platform/Prompts.h"
#include "profilecontrols/ProfileControls.h"
#include "skin/ImageButtons.h"
#include "skin/SkinFonts.h"
#include "skin/SkinLabels.h"
#include "skin/SkinPictures.h"
#include "skin/TsuiImageButton.h"
#include "skin/TsuiImagePanel.h"
#include "skin/TsuiSkinForm.h"
#include "skin/WindowSystem.h"
#include "skin/art/SkinLayout.h"
#include "skin/art/SkinPalette.h"
#include "skin/art/SkinPictureNames.h"
#include "skin/inputs/SkinnedFields.h"
#include "skin/inputs/TsuiComboBox.h"
#include "skin/inputs/TsuiEdit.h"
#include "skin/inputs/TsuiSpinEdit.h"

#include <QDir>
#include <QLabel>
#include <QShowEvent>

namespace L = OptionFormLayout;
namespace N = SkinPictureName;
using namespace SkinPalette;

namespace {

// Each tab's page is one such panel; switching tabs only toggles the panels' visibility.
TsuiImagePanel *page(QWidget *parent, const QRect &at)
{
    auto *panel = new TsuiImagePanel(parent);
    panel->setGeometry(at);
    return panel;
}

} // namespace

TOptionForm::TOptionForm(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , profileFiles_(path_PNG, Prompts::Current())
    , optionsFile_(OptionsFile::UserPath(path_PNG), QDir::homePath())
{
    // Must come first: ProfileControls is handed the widgets buildWindow creates, by dereferencing
    // their pointers, which are still null before this call.
    buildWindow();
    controls_ = std::make_unique<ProfileControls>(
        *suiComboBox_Profile, *suiComboBox_VideoFormat, *suiSpinEdit_VideoBitRate,
        std::initializer_list<ProfileControls::FamilyList>{{FormatFamily::VideoAspect, suiComboBox_AspectRatio},
                                                           {FormatFamily::VideoResolution, suiComboBox_Resolution},
                                                           {FormatFamily::VideoFrameRate, suiComboBox_VideoFrameRate},
                                                           {FormatFamily::AudioBitrate, suiComboBox_AudioBitRate},
                                                           {FormatFamily::AudioSampleRate, suiComboBox_AudioSampleRate},
                                                           {FormatFamily::AudioVolume, suiComboBox_Volume}});
    // Runs only once every widget exists, because LoadOptions selects entries in the language
    // lists and writes the output-folder field.
    FormCreate();
}

TOptionForm::~TOptionForm() = default;

void TOptionForm::buildWindow()
{
    setModal(true);
    setFont(tahomaPoints(8));
    useSkinTextColour(*this);
    skin = new TsuiSkinForm(this);
    skin->setGlyph(skinPicture(QLatin1String(N::OptionForm)));

    suiImageButton_Close = newImageButton(this, N::OptionClose, L::Close);
    suiImageButton_OK = newImageButton(this, N::OptionOK, L::OK);
    suiImageButton_Cancel = newImageButton(this, N::OptionCancel, L::Cancel);
    suiImageButton_Output = newImageButton(this, N::TabOutput, L::TabOutput);
    suiImageButton_Input = newImageButton(this, N::TabInput, L::TabInput);
    suiImageButton_System = newImageButton(this, N::TabSystem, L::TabSystem);
    // The System page is built, but its button is hidden, so the user never reaches it; the tab
    // handler still hides its panel whenever another tab is chosen.
    suiImageButton_System->hide();

    suiImagePanel_Output = page(this, L::PageOutput);
    suiImagePanel_Input = page(this, L::PageInput);
    suiImagePanel_System = page(this, L::PageSystem);

    // Never shown, but it still exists so that the AudioVolume family passed to ProfileControls
    // has a list behind it.
    suiComboBox_Volume = newDropDown(this, L::HiddenVolume, OptionField, DropDownButton);
    suiComboBox_Volume->hide();

    buildOutputPage();
    buildInputPage();
    // These buttons are children of their pages, so they hide along with them when another tab is
    // chosen.
    suiImageButton_Add = newImageButton(suiImagePanel_Output, N::ProfileAdd, L::Add);
    suiImageButton_Del = newImageButton(suiImagePanel_Output, N::ProfileDel, L::Del);
    suiImageButton_Browse = newImageButton(suiImagePanel_Input, N::OptionBrowse, L::Browse);

    // Close and Cancel both reject, so neither one stores the language choices; only OK goes
    // through SaveOptions.
    connect(suiImageButton_Close, &TsuiImageButton::clicked, this, &QDialog::reject);
    connect(suiImageButton_Cancel, &TsuiImageButton::clicked, this, &QDialog::reject);
    connect(suiImageButton_OK, &TsuiImageButton::clicked, this, &TOptionForm::suiImageButton_OKClick);
    // Each lambda captures its own button, so a single handler can tell which tab was clicked.
    for (TsuiImageButton *tab : {suiImageButton_Output, suiImageButton_Input, suiImageButton_System})
        connect(tab, &TsuiImageButton::clicked, this, [this, tab] { suiImageButton_TabClick(tab); });
    connect(suiComboBox_VideoFormat, &TsuiComboBox::OnChange, this, &TOptionForm::suiComboBox_VideoFormatChange);
    connect(suiComboBox_Profile, &TsuiComboBox::OnChange, this, &TOptionForm::suiComboBox_ProfileChange);
    connect(suiEdit_ProfileName, &TsuiEdit::OnExit, this, &TOptionForm::suiEdit_ProfileNameExit);
    connect(suiImageButton_Add, &TsuiImageButton::clicked, this, &TOptionForm::suiImageButton_AddClick);
    connect(suiImageButton_Del, &TsuiImageButton::clicked, this, &TOptionForm::suiImageButton_DelClick);
    connect(suiImageButton_Browse, &TsuiImageButton::clicked, this, &TOptionForm::suiImageButton_BrowseClick);
}

void TOptionForm::buildOutputPage()
{
    QWidget *p = suiImagePanel_Output;
    newCaption(p, QStringLiteral("Profile :"), L::LabelProfile);
    suiComboBox_Profile = newDropDown(p, L::Profile, OptionField, ProfileDropDownButton);
    newCaption(p, QStringLiteral("Output Video Format :"), L::LabelVideoFormat);
    suiComboBox_VideoFormat = newDropDown(p, L::VideoFormat, OptionField, DropDownButton);
    newCaption(p, QStringLiteral("Video Aspect Ratio :"), L::LabelAspectRatio);
    suiComboBox_AspectRatio = newDropDown(p, L::AspectRatio, OptionField, DropDownButton);
    newCaption(p, QStringLiteral("Video Resolution : (Width : Height)"), L::LabelResolution);
    suiComboBox_Resolution = newDropDown(p, L::Resolution, OptionField, DropDownButton);
    newCaption(p, QStringLiteral("Video Frame Rate :"), L::LabelFrameRate);
    suiComboBox_VideoFrameRate = newDropDown(p, L::FrameRate, OptionField, DropDownButton);
    newCaption(p, QStringLiteral("Video Quality :"), L::LabelVideoBitRate);
    // Limited to 100 to 1600, in the Kbps shown by the caption beside it.
    suiSpinEdit_VideoBitRate = newVideoBitRateField(p, L::VideoBitRate, OptionField, 100, 1600);
    newCaption(p, QStringLiteral("Kbps"), L::LabelVideoKbps);
    newCaption(p, QStringLiteral("Audio Quality :"), L::LabelAudioBitRate);
    suiComboBox_AudioBitRate = newDropDown(p, L::AudioBitRate, OptionField, DropDownButton);
    newCaption(p, QStringLiteral("Kbps"), L::LabelAudioKbps);
    newCaption(p, QStringLiteral("Audio Sample Rate :"), L::LabelSampleRate);
    suiComboBox_AudioSampleRate = newDropDown(p, L::SampleRate, OptionField, DropDownButton);
    newCaption(p, QStringLiteral("KHzps"), L::LabelSampleUnit);
    newCaption(p, QStringLiteral("Profile Name :"), L::LabelProfileName);
    suiEdit_ProfileName = newTextField(p, L::ProfileName, OptionField);
}

void TOptionForm::buildInputPage()
{
    QWidget *p = suiImagePanel_Input;
    newCaption(p, QStringLiteral("Default Audio Language :"), L::LabelAudLang);
    suiComboBox_AudLang = newDropDown(p, L::AudLang, OptionField, DropDownButton);
    newCaption(p, QStringLiteral("Default Subtitle Language :"), L::LabelSubLang);
    suiComboBox_SubLang = newDropDown(p, L::SubLang, OptionField, DropDownButton);
    newCaption(p, QStringLiteral("Output Folder :"), L::LabelOutputFolder);
    suiEdit_OutputFolder = newTextField(p, L::OutputFolder, OptionField);
    // The folder changes only through Browse, which also saves the options at once.
    suiEdit_OutputFolder->setReadOnly(true);
}

// These ProfileWindow accessors forward to controls_, which wraps the widgets built above.
ChoiceList &TOptionForm::profileList()
{
    return controls_->profileList();
}

ChoiceList &TOptionForm::videoFormatList()
{
    return controls_->videoFormatList();
}

ChoiceList *TOptionForm::formatList(FormatFamily family)
{
    return controls_->formatList(family);
}

NumberField &TOptionForm::videoBitRateField()
{
    return controls_->videoBitRateField();
}

void TOptionForm::profileNameApplied(const QString &name)
{
    suiEdit_ProfileName->setText(name);
    // Show a long name from its start.
    suiEdit_ProfileName->setCursorPosition(0);
}

// Both lists get the same entries in the same order, so a stored position picks the same language
// in either list; each item carries its language code as data.
void TOptionForm::FormCreate()
{
    for (const LanguageRecord &language : DefaultLanguages) {
        const QString code = QString::fromLatin1(language.code);
        suiComboBox_AudLang->addItem(QString::fromLatin1(language.name), code);
        suiComboBox_SubLang->addItem(QString::fromLatin1(language.name), code);
    }
    LoadOptions();
}

// A spontaneous show comes from the window system, for example when a minimised window is
// restored. Only a show the program asks for reloads everything, so restoring the window keeps the
// user's edits.
void TOptionForm::showEvent(QShowEvent *event)
{
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
}

void TOptionForm::setVisible(bool visible)
{
    // Centres only when going from hidden to shown, before Qt shows the window, so a repeated
    // setVisible(true) leaves a moved window where it is.
    if (visible && !isVisible())
        WindowSystem::centre(*this);
    QDialog::setVisible(visible);
}

// Reloading here drops whatever a cancelled earlier showing left in the language lists. Video
// formats for the "PSP" key load before the profile list.
void TOptionForm::FormShow()
{
    Changed = false;
    LoadOptions();
    suiImageButton_TabClick(suiImageButton_Output);
    profileFiles_.LoadVideoFormats(*this, QStringLiteral("PSP"));
    profileFiles_.LoadProfileList(*this);
}

// A stored position outside a list's range becomes -1 and leaves the list with no selection. For
// example, 5 in a list of 3 entries gives -1.
void TOptionForm::LoadOptions()
{
    languages_ = optionsFile_.LoadOptions();
    const auto selectPosition = [](TsuiComboBox *list, int position) {
        list->setCurrentIndex(position >= 0 && position < list->count() ? position : -1);
    };
    selectPosition(suiComboBox_AudLang, languages_.audio);
    selectPosition(suiComboBox_SubLang, languages_.subtitle);
    suiEdit_OutputFolder->setText(g_s_OutputFolder);
}

TrackLanguages TOptionForm::DefaultTrackLanguages() const
{
    // Uses the positions as stored, not the lists' current selection, so choices not yet confirmed
    // with OK have no effect on new clips.
    return TrackLanguagesOf(languages_);
}

bool TOptionForm::SaveOptions()
{
    // Only an IniWriteError is caught here and shown through the current prompts; any other
    // exception passes through to the caller.
    try {
        optionsFile_.SaveOptions(languages_);
        return true;
    } catch (const IniWriteError &error) {
        Prompts::Current().Error(QString::fromLocal8Bit(error.what()));
        return false;
    }
}

bool TOptionForm::ChooseOutputFolder()
{
    const QString folder = Prompts::Current().ChooseFolder(QStringLiteral("Please select Output Folder:"),
                                                           FolderChooserStart(g_s_OutputFolder));
    // An empty answer means the user cancelled, and g_s_OutputFolder is left as it was.
    if (folder.isEmpty())
        return false;
    g_s_OutputFolder = folder;
    // Saves with languages_ as stored, so language selections not yet confirmed with OK are not
    // written.
    SaveOptions();
    return true;
}

void TOptionForm::suiImageButton_TabClick(TsuiImageButton *tab)
{
    const std::pair<TsuiImageButton *, TsuiImagePanel *> pages[] = {
        {suiImageButton_Output, suiImagePanel_Output},
        {suiImageButton_Input, suiImagePanel_Input},
        {suiImageButton_System, suiImagePanel_System},
    };
    // Only the clicked tab's panel is shown and only its button is disabled, so the current tab
    // cannot be clicked again while the others stay enabled.
    for (const auto &[button, panel] : pages) {
        panel->setVisible(button == tab);
        button->setEnabled(button != tab);
    }
}

void TOptionForm::suiComboBox_VideoFormatChange()
{
    // The selected format's index tells ProfileFiles which choices to load into the per-family
    // lists.
    profileFiles_.LoadFormatChoices(*this, suiComboBox_VideoFormat->currentIndex());
}

void TOptionForm::suiComboBox_ProfileChange()
{
    profileFiles_.ApplyProfile(*this, suiComboBox_Profile->currentIndex());
}

void TOptionForm::suiEdit_ProfileNameExit()
{
    // A name field left empty is refilled with the selected profile's name, so it is not left
    // blank.
    if (suiEdit_ProfileName->text().isEmpty())
        suiEdit_ProfileName->setText(profileFiles_.ProfileNameAt(*this, suiComboBox_Profile->currentIndex()));
}

void TOptionForm::suiImageButton_AddClick()
{
    // Changed is set only when ProfileFiles reports that the profile was stored; DelClick below
    // follows the same rule for removal.
    if (profileFiles_.SaveProfile(*this, suiEdit_ProfileName->text()))
        Changed = true;
}

void TOptionForm::suiImageButton_DelClick()
{
    if (profileFiles_.RemoveProfile(*this, suiEdit_ProfileName->text()))
        Changed = true;
}

void TOptionForm::suiImageButton_BrowseClick()
{
    if (ChooseOutputFolder())
        suiEdit_OutputFolder->setText(g_s_OutputFolder);
}

void TOptionForm::suiImageButton_OKClick()
{
    // Changed is set before the save, so it stays true even when the save fails and the dialog
    // stays open.
    Changed = true;
    const LanguageChoices stored = languages_;
    // languages_ takes the lists' positions only for the write. If the write fails, the stored
    // copy is put back, so languages_ always matches what was last stored.
    languages_ = {suiComboBox_AudLang->currentIndex(), suiComboBox_SubLang->currentIndex()};
    if (SaveOptions())
        accept();
    else
        languages_ = stored;
}
