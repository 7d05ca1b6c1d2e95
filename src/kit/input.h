// The queue of host input and the rule by which the kit's input queries take it in. Each query
// first applies the input queued so far, in order, stopping after the first button change, so
// that a press and a release handed over together are seen by two successive queries, as on a
// real machine where a click lasts far longer than one poll. A query that applied nothing and
// had nothing to present may wait for the host, which keeps a polling program off the CPU.
#pragma once

enum class InputWait { Never, WhenIdle };

void ServiceInput(InputWait wait);
void ResetInput();
