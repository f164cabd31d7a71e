#pragma once

// Plug-in files by the names the tables give them ("VrNodeTable.dll") and the modules the build
// puts in the program folder ("VrNodeTable.so"). This is the one place that maps the one to the
// other; everything else keeps the table names.

#include <QString>

// The absolute path of the module for a table name in folder, matched without regard to letter
// case (an exact match wins); empty when the folder holds none or the name is not a bare file name.
// A table name whose own module is not built may be served by another module (app/PluginFiles.cpp
// names them: the trim page's fuller build by VrTTCalibrateCurrent).
QString PluginModulePath(const QString& folder, const QString& tableName);

// A plug-in module opened by absolute path with its symbols kept to itself, so that two plug-ins
// may define classes of the same name, and every name it uses bound at once. Closed when the
// object goes.
class PluginModule {
public:
    PluginModule() = default;
    ~PluginModule();
    PluginModule(const PluginModule&) = delete;
    PluginModule& operator=(const PluginModule&) = delete;

    // False when the path is not absolute or the module does not load.
    bool Open(const QString& absolutePath);
    bool IsOpen() const { return m_handle != nullptr; }
    // The address of an exported symbol, or null.
    void* Resolve(const char* symbol) const;
    QString Path() const { return m_path; }

private:
    void* m_handle = nullptr;
    QString m_path;
};
