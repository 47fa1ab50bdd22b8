      old contents
