#pragma once

// The language service: texts by section and id from the language file in the program's lang
// folder, falling back to the libraries' English string tables and then to the caller's default.
//
// A language switch builds the new text store aside and publishes it whole only when it loaded,
// so look-ups on other threads (the link's reader looks a text up for every answer) always see
// one complete language, and a failed switch keeps the previous one.

#include "base/LanguageTable.h"
#include "platform/ModuleName.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <xercesc/util/XercesDefs.hpp>

#include <array>
#include <atomic>
#include <memory>
#include <mutex>

XERCES_CPP_NAMESPACE_BEGIN
class DOMNode;
XERCES_CPP_NAMESPACE_END

class CLanguage {
public:
    CLanguage();
    ~CLanguage();
    CLanguage(const CLanguage&) = delete;
    CLanguage& operator=(const CLanguage&) = delete;

    // Offers the languages (once per instance), then loads the saved language when offered,
    // else English (1033). Returns SetLanguage's result.
    int InitLanguages();

    // The text of the loaded language file only; empty when it has none.
    QString GetResString(const QString& section, int id) const;

    // Loads the language's file (".xml" before ".lang") and switches to it. 0 when it loaded
    // (the id is then saved), -1 when it did not (the previous texts and saved id stay).
    int SetLanguage(WORD id);

    // Switches to the texts of a language file's bytes (packed: the ".lang" container, else the
    // XML document), as SetLanguage does with the file it reads: 0 when they loaded, -1 when they
    // did not (the previous texts stay). The saved language id is left alone.
    int SetLanguageTexts(const QByteArray& fileBytes, bool packed);

    // [Localize] Language of VrSetting.ini, else the user's locale as a table id, else 1033.
    WORD GetLangIDSetting() const;
    void SetLangIDSetting(WORD id);

    // Appends (without emptying) every offered row in table order; -1 for a null list.
    int GetSupportedLang(QList<SLanguage>* list) const;

private:
    using Section = QHash<int, QString>;
    using Store = QHash<QString, Section>;

    static int LoadResStringFromXML(const QByteArray& fileBytes, bool packed, const QString& systemId,
                                    Store& store);
    int PublishTexts(const QByteArray& fileBytes, bool packed, const QString& systemId);
    static int AddProjNode(const XERCES_CPP_NAMESPACE::DOMNode* node, Store& store);
    static int AddStringNode(const XERCES_CPP_NAMESPACE::DOMNode* node, Section& section);
    static QString GetLangXMLNameByID(WORD id);
    static void SetRtlLocale(WORD id);
    void OfferLanguages();

    std::shared_ptr<const Store> CurrentStore() const;

    // Readers copy the pointer under the lock and read the store outside it; a switch swaps in a
    // complete store. (GCC 12's std::atomic<std::shared_ptr> is not ThreadSanitizer-clean.)
    mutable std::mutex m_storeMutex;
    std::shared_ptr<const Store> m_store;
    std::array<std::atomic<int>, kLanguageCount> m_supported{};
    std::mutex m_switchMutex; // one switch or offering at a time
    bool m_offered = false;   // guarded by m_switchMutex
};

// The process's one language service.
CLanguage& TheLanguage();

// Section text, else the resource chain's string of that id (the calling module's own table
// first), else def. An empty text counts as missing at every step.
QString GetResString(const QString& section, int id, const QString& def, const char* module = TALVIK_THIS_MODULE);
void InitLanguage();
int GetSupportedLang(QList<SLanguage>* list);
// Returns whether the language loaded; when it did not, the previous language stays.
bool SetLanguage(WORD id);
WORD GetLangIDSetting();
void SetLangIDSetting(WORD id);
