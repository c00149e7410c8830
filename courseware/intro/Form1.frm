# The intro screen: full screen and black, the intro picture and the go-on button on it.
begin Form Form1
  Caption = "Form1"
  BackColor = 0x00000000
  BorderStyle = 0
  WindowState = 2
  ShowInTaskbar = False
  StartUpPosition = 2
  Left = 0
  Top = 0
  Width = 12000
  Height = 9000
  begin PictureBox Picture1
    Picture = file "intro.bmp"
    AutoSize = True
    BorderStyle = 0
    Left = -15
    Top = 2280
    Width = 12000
    Height = 4650
    TabIndex = 0
    begin Object AresButton1
      Class = {F4732CE6-9A6C-11D2-8018-0080AD70A386}
      Default = {F4732CE4-9A6C-11D2-8018-0080AD70A386}
      Events = {F4732CE5-9A6C-11D2-8018-0080AD70A386}
      Left = 1200
      Top = 3960
      Width = 1785
      Height = 405
      TabIndex = 1
      group Stored
        FaceNormal = bytes file "go_on_normal.bmp"
        FaceHover = bytes file "go_on_hover.bmp"
        FacePressed = bytes file "go_on_pressed.bmp"
      end
    end
  end
end
