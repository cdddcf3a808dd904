#pragma once
// Message boxes for the windowed program.

#include "platform/messages/Mensagens.h"

namespace msg {

class MessageBoxSink : public Sink {
public:
    ModalResult show(const Message& m) override;
    std::optional<QString> askText(const TextQuestion& q) override;
};

}  // namespace msg
