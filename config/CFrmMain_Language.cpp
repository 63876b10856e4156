// The language file's texts onto the window. Every text is UTF-8 by now (the reader decoded
// it from the file's code page) and is set as plain text.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>

#include "config/CFrmMain.h"

bool CFrmMain::LoadLanguage()
{
    m_language.Load(m_sLanguagePath.toUtf8().constData());
    int nCount = 0;
    const CONFIG_COMPONENT* pComponents = GetConfigComponents(nCount);
    for (int i = 0; i < nCount; ++i)
        ApplyTexts(pComponents[i], m_language.GetComponentTexts(i));

    const QString sCaption = QString::fromStdString(m_language.GetCaption());
    setWindowTitle(sCaption);
    QApplication::setApplicationDisplayName(sCaption);

    QComboBox* pCountries = GetControlAs<QComboBox>("cGameSpyCountry");
    pCountries->clear();
    for (const std::string& sName : m_language.GetCountryNames())
        pCountries->addItem(QString::fromStdString(sName));
    pCountries->setCurrentIndex(-1);

    // Qt's fonts carry no character set: the code page has done its work in decoding.
    m_nFontCharSet = m_language.HasCharSet() ? m_language.GetCharSet() : 0;
    return true;
}

void CFrmMain::ApplyTexts(const CONFIG_COMPONENT& component, const CONFIG_TEXTS& texts)
{
    QWidget* pControl = GetControl(component.pszName);
    if (texts.bHint)
        pControl->setProperty(PROPERTY_HINT, QString::fromStdString(texts.sHint));
    if (!texts.bCaption)
        return;
    const QString sCaption = QString::fromStdString(texts.sCaption);
    switch (component.nKind) {
    case CONFIGKIND_LABEL:
        qobject_cast<QLabel*>(pControl)->setText(sCaption);
        break;
    case CONFIGKIND_GROUPBOX:
        qobject_cast<QGroupBox*>(pControl)->setTitle(sCaption);
        break;
    case CONFIGKIND_TABSHEET: {
        QTabWidget* pPages = GetControlAs<QTabWidget>(component.pszParent);
        pPages->setTabText(pPages->indexOf(pControl), sCaption);
        break;
    }
    case CONFIGKIND_CHECKBOX:
    case CONFIGKIND_BUTTON:
    case CONFIGKIND_RADIOBUTTON:
        qobject_cast<QAbstractButton*>(pControl)->setText(sCaption);
        break;
    default:
        break;
    }
}
