#pragma once

// Which page plug-ins a device type gets after the identity page: the configuration name of the
// type, refined by the device's revisions and product type and by the edition switches. A pure
// function of its inputs; the page host gathers them (VrTabFormView::BuildPluginList).

#include "platform/WinTypes.h"

#include <QString>
#include <QStringList>

struct PluginTableInput {
    QString configName;   // compared exactly, letter case included
    WORD typeCode = 0;
    BYTE deviceRevision = 0;   // device record byte 10
    BYTE softwareRevision = 0; // device record byte 11
    BYTE productType = 0;      // device record byte 2425
    int russianEdition = 0;     // [Russian] RU
    int russianUserEdition = 0; // [Russian] User
    int productionEdition = 0;  // [Pelvar] Production
    int russianProductType = 0; // [RussianProduct] type
};

// The plug-in file names to load after "common.dll", in order; empty for a name without a row.
QStringList BuildPluginFileList(const PluginTableInput& in);
