// The queue of host input and the rule by which the kit's input queries take it in. Each query
// first applies the input queued so far, in order, stopping after the first button change, so
// that a press and a release handed over together are seen by two successive queries, as on a
// real machine where a click lasts far longer than one poll. A query that has nothing to report
// and neither applied nor presented anything waits for the host, which keeps a program that
// polls without pause off the CPU.
#pragma once

// Applies queued input and presents what is due; true when it did either.
bool TakeInInput();
// Waits for host input (or until a pending present is due), then takes it in.
void WaitForInput();
void ResetInput();
