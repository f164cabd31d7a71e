#pragma once

#include "platform/Prompts.h"

#include <QStringList>

#include <deque>
#include <mutex>
#include <vector>

namespace testsupport {

// Answers message boxes and file dialogs for the user and records what was asked. Answers are
// taken from the queues in order; an empty queue answers IDOK (message box) or cancels (file).
// Installs itself for the life of the object.
class PromptRecorder final : public platform::PromptService {
public:
    struct Box {
        HWND owner;
        QString text;
        QString caption;
        UINT type;
    };

    PromptRecorder() { platform::SetPromptService(this); }
    ~PromptRecorder() override { platform::SetPromptService(nullptr); }

    void AnswerBox(int answer) { std::lock_guard l(m_); boxAnswers_.push_back(answer); }
    void AnswerFile(const QString& path) { std::lock_guard l(m_); fileAnswers_.push_back(path); }

    std::vector<Box> Boxes() const { std::lock_guard l(m_); return boxes_; }
    std::vector<platform::FileDialogRequest> Files() const { std::lock_guard l(m_); return files_; }

    int MessageBox(HWND owner, const QString& text, const QString& caption, UINT type) override
    {
        std::lock_guard l(m_);
        boxes_.push_back({owner, text, caption, type});
        if (boxAnswers_.empty())
            return IDOK;
        const int answer = boxAnswers_.front();
        boxAnswers_.pop_front();
        return answer;
    }

    bool FileDialog(HWND, const platform::FileDialogRequest& request, QString& path) override
    {
        std::lock_guard l(m_);
        files_.push_back(request);
        if (fileAnswers_.empty())
            return false;
        path = fileAnswers_.front();
        fileAnswers_.pop_front();
        return true;
    }

private:
    mutable std::mutex m_;
    std::deque<int> boxAnswers_;
    std::deque<QString> fileAnswers_;
    std::vector<Box> boxes_;
    std::vector<platform::FileDialogRequest> files_;
};

} // namespace testsupport
