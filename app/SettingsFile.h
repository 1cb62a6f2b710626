// "tevoset.ini" in the working directory: the remembered port, speed and the
// folders of the file dialogs.
#pragma once

// Reads the file (defaults when it is missing) and shows the port and speed.
void ReadSettings();
// Writes the file, only while a camera is connected and idle.
void WriteSettings();
