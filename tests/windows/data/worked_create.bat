@ECHO OFF
C:\Tools\qzm0969.exe C  -CB -M2 -U1420 -R  "C:\Backup\photos"  "C:\Pics\a.jpg" "C:\Pics\b.jpg"
PAUSE
