// Where the program's start-up goes: the steps of Project1's entry and of
// FormShow timed one by one, from process start to the first presented
// carousel frame.
#pragma once

// Runs the program up to its first frame and prints each step's
// milliseconds as a series "startup.stage.<step>"; 0 on success.
int StartUpStages();
