@ECHO OFF
C:\Tools\qzm0969.exe L "C:\Backup\100%% B„cker Caf‚ Straáe.qzm"
PAUSE
