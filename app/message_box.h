#pragma once

#include <string_view>

class QWidget;

// The program's one kind of message: modal, titled "Внимание!", with the information
// icon and a single OK button. Returns when the pupil has closed it.
void showAttention(QWidget* parent, std::string_view text);
