/*
 * Holds one process-wide set of answers, created on first use.
 */
#include "app/modal_answers.h"

ModalAnswers& PresetModalAnswers()
{
    static ModalAnswers answers;
    return answers;
}
