#pragma once
// Options whose own captions are bare answers ("Yes", "No", "1", "2 Stage")
// say nothing to a screen reader on their own: each is named with the
// question it answers, as the frame around it asks it on the screen.
#include <QString>
#include <initializer_list>

class QGroupBox;
class QRadioButton;

namespace vm {

// Names each of `options` "<question> <answer>": "Do Chain Calculations?
// Yes", or with a colon where the question is a caption ("# Specs to
// Chain: 1").
void NameOptionsByQuestion(const QString& question, std::initializer_list<QRadioButton*> options);

// The same for every option inside `frame`, by the frame's caption.
void NameOptionsByFrame(const QGroupBox& frame);

}  // namespace vm
