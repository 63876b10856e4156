// The window is built from the component table as a form description would build it: each
// component becomes its Qt namesake on its parent, at its place, with its form contents.
// Setting a control from code must run its handler as a user's change does, so handlers of
// boxes, sliders and lists hang on their value signals (toggled, valueChanged,
// currentIndexChanged), never on clicked, which only push buttons use.
#include "config/CFrmMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>

#include <cstring>

#include "config/CConfigPrompt.h"
#include "config/CPathNodesSpinBox.h"

const char CFRMMAIN_SETTINGS_FILE[] = ".\\velkara2.ini";
const char CFRMMAIN_KEYMAP_FILE[] = ".\\keymap.ini";

namespace {

const QColor s_colourMaroon(0x80, 0x00, 0x00);

// The order is that of the rows in lbHotkeyCategories: a row number serves directly as an index
// into the grids gathered from this list, so row 2 shows sgKeymapActions. The first entry is the
// current grid at the start.
const char* const s_apszKeyGrids[] = {"sgKeymapMain",  "sgKeymapMisc",   "sgKeymapActions",
                                      "sgKeymapQuick", "sgKeymapPriest", "sgKeymapWizard"};
const char* const s_apszResolutionButtons[] = {"rbRes800", "rbRes1024", "rbRes1600", "rbRes2048"};

// The up-down bound to or beside an edit, nullptr when it has none.
const CONFIG_COMPONENT* FindUpDown(const char* pszEdit)
{
    int nCount = 0;
    const CONFIG_COMPONENT* pComponents = GetConfigComponents(nCount);
    // An up-down's pszCaption holds the name of the edit it serves, not a text to show. The first
    // match wins; an edit that no up-down names becomes a plain line edit in MakeEdit.
    for (int i = 0; i < nCount; ++i)
        if (pComponents[i].nKind == CONFIGKIND_UPDOWN && strcmp(pComponents[i].pszCaption, pszEdit) == 0)
            return &pComponents[i];
    return nullptr;
}

Qt::Alignment TextAlignment(DWORD dwFlags)
{
    if (dwFlags & CONFIGCOMPONENT_RIGHT)
        return Qt::AlignRight | Qt::AlignVCenter;
    if (dwFlags & CONFIGCOMPONENT_CENTRE)
        return Qt::AlignHCenter | Qt::AlignVCenter;
    return Qt::AlignLeft | Qt::AlignVCenter;
}

QWidget* MakeSlider(const CONFIG_COMPONENT& component, QWidget* pParent)
{
    const bool bVertical = (component.dwFlags & CONFIGCOMPONENT_VERTICAL) != 0;
    QSlider* pSlider = new QSlider(bVertical ? Qt::Vertical : Qt::Horizontal, pParent);
    // An upright track bar has its minimum at the top; Qt's has it at the bottom.
    pSlider->setInvertedAppearance(bVertical);
    // The keys turn over with the drawing: with the minimum at the top, Page Up must lower the
    // value for the thumb to move up.
    pSlider->setInvertedControls(bVertical);
    // The range comes before the value because a new slider runs from 0 to 99 and setValue clamps:
    // a position of 150 set first would end as 99.
    pSlider->setRange(component.nMin, component.nMax);
    pSlider->setValue(component.nPosition);
    pSlider->setPageStep(component.nStep);
    pSlider->setSingleStep(component.nStep);
    pSlider->setTickInterval(1);
    pSlider->setTickPosition((component.dwFlags & CONFIGCOMPONENT_TICKSBOTH) ? QSlider::TicksBothSides
                                                                             : QSlider::TicksBelow);
    return pSlider;
}

// Makes one widget for an edit together with its up-down. Without an up-down it is a QLineEdit;
// with a bound one, a QSpinBox that takes its range and step from the up-down; with one merely
// beside it, a CPathNodesSpinBox, whose range and step are not set here. GetControlAs must be
// asked for a class that fits the result.
QWidget* MakeEdit(const CONFIG_COMPONENT& component, QWidget* pParent)
{
    const CONFIG_COMPONENT* pUpDown = FindUpDown(component.pszName);
    if (pUpDown == nullptr) {
        QLineEdit* pEdit = new QLineEdit(QString::fromUtf8(component.pszCaption), pParent);
        // For an edit, nMax is a length in characters, not a highest value; zero leaves Qt's own
        // limit in force.
        if (component.nMax > 0)
            pEdit->setMaxLength(component.nMax);
        return pEdit;
    }
    QSpinBox* pSpin = nullptr;
    if (pUpDown->dwFlags & CONFIGCOMPONENT_BOUND) {
        pSpin = new QSpinBox(pParent);
        pSpin->setRange(pUpDown->nMin, pUpDown->nMax);
        pSpin->setSingleStep(pUpDown->nStep);
        // Text left below the range when editing ends becomes the minimum instead of falling back
        // to the previous value: with a range of 125 to 999, a typed 90 becomes 125.
        pSpin->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    } else {
        pSpin = new CPathNodesSpinBox(pParent);
    }
    // The caption is the starting number written as text. One that is no number reads as 0, and
    // setValue clamps the result, so the bound box needs its range before this line.
    pSpin->setValue(QString::fromUtf8(component.pszCaption).toInt());
    if (component.nMax > 0)
        pSpin->findChild<QLineEdit*>()->setMaxLength(component.nMax);
    return pSpin;
}

QWidget* MakeMemo(const CONFIG_COMPONENT& component, QWidget* pParent)
{
    QPlainTextEdit* pMemo = new QPlainTextEdit(pParent);
    pMemo->setReadOnly(true);
    if (component.dwFlags & CONFIGCOMPONENT_BUTTONFACE) {
        QPalette palette = pMemo->palette();
        // Each colour group takes its own button colour, so the memo still blends with the form
        // when the window is inactive or the memo disabled.
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            palette.setColor(group, QPalette::Base, palette.color(group, QPalette::Button));
        pMemo->setPalette(palette);
        pMemo->setFocusPolicy(Qt::NoFocus);
    }
    return pMemo;
}

QWidget* MakeLabel(const CONFIG_COMPONENT& component, QWidget* pParent)
{
    QLabel* pLabel = new QLabel(QString::fromUtf8(component.pszCaption), pParent);
    // Texts from the language file are shown as typed, never as markup.
    pLabel->setTextFormat(Qt::PlainText);
    pLabel->setAlignment(TextAlignment(component.dwFlags));
    if (component.dwFlags & CONFIGCOMPONENT_BOLD) {
        QFont font = pLabel->font();
        font.setBold(true);
        pLabel->setFont(font);
    }
    if (component.dwFlags & CONFIGCOMPONENT_ARIAL) {
        // The font is read back from the label, so a component with both flags ends up bold and
        // Arial.
        QFont font = pLabel->font();
        font.setFamily("Arial");
        pLabel->setFont(font);
    }
    return pLabel;
}

void PaintMaroon(QWidget* pWidget)
{
    QPalette palette = pWidget->palette();
    // The Disabled group is left out, so a disabled control keeps the usual disabled text colour.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::WindowText, s_colourMaroon);
        palette.setColor(group, QPalette::ButtonText, s_colourMaroon);
    }
    pWidget->setPalette(palette);
}

} // namespace

// The order of the steps matters. Controls come first, since the rest finds them by name. Handlers
// are connected before LoadSettings, so that a loaded value runs them as a user's change would.
// The summary is enabled once the resolution buttons it reads are gathered, and UpdateSystemInfo
// comes last to show the loaded values.
CFrmMain::CFrmMain(CConfigPrompt* pPrompt, QWidget* pParent)
    : QWidget(pParent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_pPrompt(pPrompt)
{
    setObjectName("FrmMain");
    setWindowTitle(QString::fromUtf8(CONFIGCOMPONENTS_FORM_CAPTION));
    setFixedSize(CONFIGCOMPONENTS_CLIENT_WIDTH, CONFIGCOMPONENTS_CLIENT_HEIGHT);
    BuildControls();
    ConnectHandlers();
    CentreOnScreen();

    m_sSettingsPath = QString::fromUtf8(CFRMMAIN_SETTINGS_FILE);
    m_sKeyMapPath = QString::fromUtf8(CFRMMAIN_KEYMAP_FILE);
    m_sLanguagePath = QString::fromUtf8(CCONFIGLANGUAGE_FILE);
    for (const char* pszName : s_apszResolutionButtons)
        m_aResolutionButtons.push_back(GetControlAs<QRadioButton>(pszName));
    m_bSummaryEnabled = true;
    for (const char* pszName : s_apszKeyGrids)
        m_aKeyGrids.push_back(GetControlAs<QTableWidget>(pszName));
    // lbHotkeyCategoriesClick hides the current grid without testing the pointer, so one must be
    // set here. While m_aKeyGrids is still empty, its range test turns every row away.
    m_pCurrentKeyGrid = m_aKeyGrids[0];
    EnumResolutions();
    LoadLanguage();
    LoadSettings();
    UpdateSystemInfo();
}

// Qt deletes the controls as children of the window; the lists hold plain pointers that own
// nothing. The prompt is left alone, since it outlives the window.
CFrmMain::~CFrmMain() = default;

QWidget* CFrmMain::GetControl(const char* pszName) const
{
    for (const auto& control : m_aControls)
        if (strcmp(control.first, pszName) == 0)
            return control.second;
    return nullptr;
}

void CFrmMain::BuildControls()
{
    int nCount = 0;
    const CONFIG_COMPONENT* pComponents = GetConfigComponents(nCount);
    for (int i = 0; i < nCount; ++i) {
        const CONFIG_COMPONENT& component = pComponents[i];
        // An empty parent name means the window itself. Other parents are looked up among the
        // controls made so far, so the table must list a parent before its children and an edit
        // before its up-down.
        QWidget* pParent = *component.pszParent ? GetControl(component.pszParent) : this;
        QWidget* pControl = component.nKind == CONFIGKIND_UPDOWN ? GetControl(component.pszCaption)
                                                                  : MakeControl(component, pParent);
        // The name is kept as a pointer, not a copy, so the table's strings must last as long as
        // the window.
        m_aControls.emplace_back(component.pszName, pControl);
    }
    m_pInfo = GetControlAs<QPlainTextEdit>("mInfo");
    m_pSystemInfo = GetControlAs<QPlainTextEdit>("mSystemInfo");
    // The info strip lies over the lower part of every page.
    m_pInfo->raise();
}

// Makes the widget by its kind, then applies what the kinds share: name, place, colour, state and
// mouse watching. BuildControls never passes an up-down, and the lines after the switch rely on
// that, since its case makes no widget.
QWidget* CFrmMain::MakeControl(const CONFIG_COMPONENT& component, QWidget* pParent)
{
    const QString sCaption = QString::fromUtf8(component.pszCaption);
    QWidget* pControl = nullptr;
    switch (component.nKind) {
    case CONFIGKIND_PAGECONTROL:
        pControl = new QTabWidget(pParent);
        break;
    case CONFIGKIND_TABSHEET: {
        QTabWidget* pPages = qobject_cast<QTabWidget*>(pParent);
        // The page is made without a parent because addTab gives it one and takes ownership. The
        // parent component must be a page control, as the cast is used untested.
        pControl = new QWidget();
        int nIndex = pPages->addTab(pControl, sCaption);
        if (component.dwFlags & CONFIGCOMPONENT_HIDDEN) {
            // The tab widget shows and hides its pages itself, so a hidden page is marked at its
            // tab, and the general setVisible below passes over tab sheets.
            pPages->setTabVisible(nIndex, false);
            pPages->setTabEnabled(nIndex, false);
        }
        break;
    }
    case CONFIGKIND_GROUPBOX:
        pControl = new QGroupBox(sCaption, pParent);
        break;
    case CONFIGKIND_LABEL:
    case CONFIGKIND_STATICTEXT:
        pControl = MakeLabel(component, pParent);
        break;
    case CONFIGKIND_BUTTON:
        pControl = new QPushButton(sCaption, pParent);
        break;
    case CONFIGKIND_CHECKBOX:
        pControl = new QCheckBox(sCaption, pParent);
        if (component.dwFlags & CONFIGCOMPONENT_TEXTLEFT)
            pControl->setLayoutDirection(Qt::RightToLeft);
        break;
    case CONFIGKIND_RADIOBUTTON:
        pControl = new QRadioButton(sCaption, pParent);
        pControl->setProperty(PROPERTY_TAG, component.nPosition);
        break;
    case CONFIGKIND_TRACKBAR:
        pControl = MakeSlider(component, pParent);
        break;
    case CONFIGKIND_EDIT:
        pControl = MakeEdit(component, pParent);
        break;
    case CONFIGKIND_MEMO:
        pControl = MakeMemo(component, pParent);
        break;
    case CONFIGKIND_COMBOBOX:
        pControl = new QComboBox(pParent);
        break;
    case CONFIGKIND_LISTBOX:
        pControl = new QListWidget(pParent);
        break;
    case CONFIGKIND_STRINGGRID: {
        QTableWidget* pGrid = new QTableWidget(pParent);
        SetUpKeyGrid(pGrid, (component.dwFlags & CONFIGCOMPONENT_CELLEDIT) != 0);
        // A grid has no caption to display, so its caption is stored as the hint that OnMouseMove
        // looks up.
        pGrid->setProperty(PROPERTY_HINT, sCaption);
        pControl = pGrid;
        break;
    }
    case CONFIGKIND_BEVEL: {
        QFrame* pBar = new QFrame(pParent);
        pBar->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        pBar->setLineWidth(1);
        pControl = pBar;
        break;
    }
    case CONFIGKIND_UPDOWN:
        break;
    }
    pControl->setObjectName(component.pszName);
    // eventFilter also relies on this mark: the line edit inside a spin box has none, which is how
    // it is told from a control.
    pControl->setProperty(PROPERTY_KIND, (int)component.nKind);
    // A control's mouse moves are its own, never its group's: the info strip shows the control under the mouse.
    pControl->setAttribute(Qt::WA_NoMousePropagation);
    if (component.nKind != CONFIGKIND_TABSHEET)
        pControl->setGeometry(component.x, component.y, component.nWidth, component.nHeight);
    if (component.dwFlags & CONFIGCOMPONENT_MAROON)
        PaintMaroon(pControl);
    if (component.dwFlags & CONFIGCOMPONENT_DISABLED)
        pControl->setEnabled(false);
    if ((component.dwFlags & CONFIGCOMPONENT_HIDDEN) && component.nKind != CONFIGKIND_TABSHEET)
        pControl->setVisible(false);
    if (component.dwFlags & CONFIGCOMPONENT_INFOSTRIP) {
        // Without tracking, Qt sends mouse moves only while a button is held down.
        pControl->setMouseTracking(true);
        pControl->installEventFilter(this);
        // A spin box's text is an edit of its own, which gets the moves over the text.
        for (QLineEdit* pInner : pControl->findChildren<QLineEdit*>()) {
            pInner->setMouseTracking(true);
            pInner->installEventFilter(this);
        }
    }
    return pControl;
}

// Needs BuildControls to have run. Each cast must name a class that the control really has:
// otherwise it gives nullptr, and Qt makes no connection and only prints a warning at run time.
void CFrmMain::ConnectHandlers()
{
    connect(GetControlAs<QPushButton>("btnOK"), &QPushButton::clicked, this, &CFrmMain::btnOKClick);
    connect(GetControlAs<QPushButton>("btnCancel"), &QPushButton::clicked, this, &CFrmMain::btnCancelClick);
    connect(GetControlAs<QTabWidget>("pcMain"), &QTabWidget::currentChanged, this, &CFrmMain::pcMainChange);
    connect(GetControlAs<QSlider>("tbFrameRate"), &QSlider::valueChanged, this, &CFrmMain::tbFrameRateChange);
    connect(GetControlAs<QListWidget>("lbHotkeyCategories"), &QListWidget::currentRowChanged, this,
            &CFrmMain::lbHotkeyCategoriesClick);
    connect(GetControlAs<QPushButton>("btnChangeKey"), &QPushButton::clicked, this, &CFrmMain::btnChangeKeyClick);
    connect(GetControlAs<QPushButton>("btnResetKey"), &QPushButton::clicked, this, &CFrmMain::btnResetKeyClick);
    connect(GetControlAs<QPushButton>("btnResetAllKeys"), &QPushButton::clicked, this,
            &CFrmMain::btnResetAllKeysClick);
    ConnectEditHandlers();
}

void CFrmMain::CentreOnScreen()
{
    // The centre of the free area less the window's own centre is its top left corner: for 1000 x
    // 800 free at the origin and a window of 600 x 400, (499, 399) less (299, 199) gives (200,
    // 200). Without a screen the window stays where it is.
    if (QScreen* pScreen = screen())
        move(pScreen->availableGeometry().center() - rect().center());
}

bool CFrmMain::eventFilter(QObject* pObject, QEvent* pEvent)
{
    if (pEvent->type() == QEvent::MouseMove) {
        QWidget* pControl = qobject_cast<QWidget*>(pObject);
        // The text part of a spin box stands for the spin box.
        if (pControl != nullptr && pControl->property(PROPERTY_KIND).isNull())
            pControl = pControl->parentWidget();
        if (pControl != nullptr)
            OnMouseMove(pControl);
    }
    // The move is only watched, not taken, so the control still handles it.
    return QWidget::eventFilter(pObject, pEvent);
}

void CFrmMain::OnMouseMove(QWidget* pControl)
{
    const std::string sHint = pControl->property(PROPERTY_HINT).toString().toStdString();
    m_pInfo->setPlainText(QString::fromStdString(GetConfigLongText(sHint)));
}

void CFrmMain::btnOKClick()
{
    // A failed save leaves the window open with the player's values still in the controls, so OK
    // can be pressed again.
    if (SaveSettings())
        close();
}

void CFrmMain::btnCancelClick()
{
    // SaveSettings is not called, so changes made since loading are dropped.
    close();
}

void CFrmMain::pcMainChange(int /*nIndex*/)
{
    m_pInfo->clear();
}

void CFrmMain::tbFrameRateChange(int nPosition)
{
    GetControlAs<QLabel>("lNumAIUpdates")->setText(QString::number(nPosition));
}

QString CFrmMain::Caption(const char* pszName) const
{
    // qobject_cast turns nullptr into nullptr, so an unknown name falls through the three tests to
    // the empty string. The last test covers push buttons, check boxes and radio buttons alike.
    QWidget* pControl = GetControl(pszName);
    if (QLabel* pLabel = qobject_cast<QLabel*>(pControl))
        return pLabel->text();
    if (QGroupBox* pGroup = qobject_cast<QGroupBox*>(pControl))
        return pGroup->title();
    if (QAbstractButton* pButton = qobject_cast<QAbstractButton*>(pControl))
        return pButton->text();
    return QString();
}

QString CFrmMain::OnOff(const char* pszCheckBox) const
{
    return QString::fromStdString(m_language.GetMessage(IsChecked(pszCheckBox) ? CONFIGMESSAGE_ON : CONFIGMESSAGE_OFF));
}

// Reads captions and values back from the controls, so the summary follows the language and what
// is on screen, not the settings file.
void CFrmMain::UpdateSystemInfo()
{
    if (!m_bSummaryEnabled)
        return;
    const QString sEquals = " = ";
    QString sResolution;
    // With no button checked, the text after the equals sign stays empty.
    for (QRadioButton* pButton : m_aResolutionButtons)
        if (pButton->isChecked()) {
            sResolution = pButton->text();
            break;
        }
    // Three general lines, a blank, eight graphics lines (heading, resolution, five boxes, tile
    // cache), a blank and four audio lines make the 17.
    QStringList aLines;
    aLines << Caption("lSystemGeneral");
    aLines << Caption("lFrameRate") + sEquals + QString::number(GetControlAs<QSlider>("tbFrameRate")->value());
    aLines << Caption("lPathNodes").trimmed() + sEquals + GetControl("ebPathNodes")->findChild<QLineEdit*>()->text();
    aLines << QString();
    aLines << Caption("lSystemGraphics");
    aLines << Caption("gbResolution").trimmed() + sEquals + sResolution;
    for (const char* pszBox : {"cbSpriteMirror", "cbStaticAnims", "cbTransShadows", "cbTransBlts", "cbWeather"})
        aLines << Caption(pszBox) + sEquals + OnOff(pszBox);
    aLines << Caption("lTilePreCache") + sEquals + QString::number(GetControlAs<QSpinBox>("udTilePreCache")->value()) +
                  "%";
    aLines << QString();
    aLines << Caption("lSystemAudio");
    for (const char* pszBox : {"cbAmbientSounds", "cbAttackSounds", "cbFootsteps"})
        aLines << Caption(pszBox) + sEquals + OnOff(pszBox);
    m_pSystemInfo->setPlainText(aLines.join('\n'));
}
