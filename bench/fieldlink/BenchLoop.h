#pragma once

// A paced simulated loop of devices at polling addresses 0..n-1 and the link opened on it (at
// once, or by Open()), with the settings file in a scratch program folder.

#include "fieldlink/HartComm.h"

#include "platform/ProgramFolder.h"
#include "sim/Loop.h"

#include <QTemporaryDir>

#include <cstdio>
#include <memory>

struct BenchLoop {
    explicit BenchLoop(int devices, bool openNow = true)
    {
        platform::SetProgramFolder(folder.path() + QLatin1Char('/'));
        hartsim::LoopOptions options;
        options.pacing = true;
        loop = std::make_unique<hartsim::Loop>(options);
        for (int i = 0; i < devices; ++i) {
            hartsim::Device d;
            d.pollingAddress = static_cast<std::uint8_t>(i);
            d.hartRevision = 5;
            d.deviceId = 0x100 + static_cast<std::uint32_t>(i);
            loop->addDevice(d);
        }
        loop->start();
        if (openNow)
            Open();
    }
    bool Open()
    {
        opened = InitHartComm(QString::fromStdString(loop->ptyPath())) != 0;
        if (!opened)
            std::fprintf(stderr, "the link did not open %s\n", loop->ptyPath().c_str());
        return opened;
    }
    ~BenchLoop()
    {
        HartReturnAllThread();
        platform::SetProgramFolder(QString());
    }

    QTemporaryDir folder;
    std::unique_ptr<hartsim::Loop> loop;
    bool opened = false;
};
